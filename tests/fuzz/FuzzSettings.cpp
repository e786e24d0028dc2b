// Fuzz target: the stored settings file. Whatever the bytes, reading keeps what it can; saving and
// reading again gives the same settings and the same entries kept as they are. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"

namespace {

// One data folder for the run; emptied before each input.
const std::string& DataDir() {
    static const std::string dir = [] {
        engine::Log::SetStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "crowdburst-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) __builtin_trap();
        return pattern;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = DataDir();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry, ec);
    std::ofstream(dir + "/settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::StoredSettings first;
    first.Open(dir);
    // A change makes the next flush rewrite the file; undoing it makes it rewrite it once more.
    const bool had = first.HasKey("fuzz:probe");
    const int probe = first.GetInt("fuzz:probe");
    first.SetInt("fuzz:probe", probe + 1);
    first.Flush();
    if (had)
        first.SetInt("fuzz:probe", probe);
    else
        first.DeleteKey("fuzz:probe");
    first.Flush();

    engine::StoredSettings second;
    second.Open(dir);
    if (second.values() != first.values()) __builtin_trap();
    if (second.keptAsTheyAre() != first.keptAsTheyAre()) __builtin_trap();
    return 0;
}
