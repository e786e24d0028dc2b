/*
 * Keeps integer settings in memory and mirrors them in one JSON file inside a data folder. Open
 * resets the state, clears leftover temporary files and then loads, sorting entries into values_
 * for usable integers and kept_ for everything else. Setters only change memory and mark it dirty;
 * Flush turns that mark into a write through Save, which merges both maps again. The flag saving_
 * links loading to writing: when the existing file could be neither read nor moved aside, it is
 * off and Flush leaves the disk alone until the next Open.
 */
#include "engine/core/StoredSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ReadLimits.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.json";
// Temporary files are "settings.json.tmp-XXXXXX"; older versions wrote "settings.json.tmp".
constexpr const char* kTemporaryPrefix = "settings.json.tmp";

std::string Reason(int error) {
    return std::strerror(error);
}

// Writes `text` to `path` durably: a fresh temporary file in the same folder (mkstemp: O_CREAT|O_EXCL,
// so a planted link or file of that name is never followed or reused), flushed to disk, renamed over
// the old file, and the folder flushed so the rename itself survives a crash.
bool WriteFileDurably(const std::string& path, const std::string& text, std::string& error) {
    const fs::path dir = fs::path(path).parent_path();
    // The temporary file shares the target's folder because rename replaces a file atomically only
    // within one file system. mkostemp needs the name to end in six X characters and overwrites
    // them in place, so tmp holds the real name afterwards.
    std::string tmp = (dir / (std::string(kTemporaryPrefix) + "-XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    // Takes the error code as an argument because close and unlink may change errno before the
    // caller gets to use it.
    auto fail = [&](int code) {
        error = Reason(code);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // mkostemp creates the file readable by its owner only; the renamed file would keep that mode.
    if (::fchmod(fd, 0644) != 0) return fail(errno);
    // write may take fewer bytes than offered: with 10 bytes of text and a first result of 6, the
    // next call offers the 4 bytes from offset 6. EINTR means nothing was written, so the same
    // range is offered again.
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the final name pointing at a file whose
    // contents never reached the disk.
    if (::fsync(fd) != 0) return fail(errno);
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = Reason(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Reason(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is already in place here, so a folder that cannot be opened or flushed does not
    // turn the result into a failure.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// A JSON number as a setting: integers and whole floats. False for anything else.
bool WholeNumber(const nlohmann::json& v, long double& out) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and
    // reading a huge one as int64_t would change it. Among floats 3.0 passes and 3.5 does not;
    // infinity equals its own trunc, hence the isfinite test.
    if (v.is_number_unsigned())
        out = static_cast<long double>(v.get<uint64_t>());
    else if (v.is_number_integer())
        out = static_cast<long double>(v.get<int64_t>());
    else if (v.is_number_float() && std::isfinite(v.get<double>()) &&
             std::trunc(v.get<double>()) == v.get<double>())
        out = v.get<double>();
    else
        return false;
    return true;
}

std::string Shown(const nlohmann::json& v) {
    // The replace handler matters: by default dump throws on a string that is not valid UTF-8.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

}  // namespace

std::string StoredSettings::filePath() const {
    return dataDir_.empty() ? std::string{} : (fs::path(dataDir_) / kFileName).string();
}

void StoredSettings::Open(const std::string& dataDir) {
    dataDir_ = dataDir;
    values_.clear();
    kept_ = nlohmann::json::object();
    dirty_ = false;
    writeFailure_.clear();
    anyWriteFailed_ = false;
    // Set before Load, which may turn it off again.
    saving_ = true;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    RemoveLeftoverTemporaryFiles();
    Load();
}

void StoredSettings::RemoveLeftoverTemporaryFiles() {
    std::error_code ec;
    for (auto it = fs::directory_iterator(dataDir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Matches "settings.json.tmp" and "settings.json.tmp-a1B2c3", but not "settings.json" or
        // "settings.json.tmp2".
        if (name != kTemporaryPrefix && name.rfind(std::string(kTemporaryPrefix) + "-", 0) != 0) continue;
        // The entry itself goes (a link, not what it points to); a folder of that name is left alone.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0)
            Log::Debug("settings",
                       "settings: removed " + it->path().string() + ", left by a save that was cut short");
    }
}

// A missing file means defaults with saving on. A file that cannot be read turns saving off, and
// one that is read but makes no sense is moved aside so that saving can go on. Loading does not
// set dirty_, so it causes no write by itself.
void StoredSettings::Load() {
    const std::string path = filePath();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // no file (first run, or no folder): defaults
        saving_ = false;
        Log::Warning("settings", "settings: " + path + " cannot be read (" + Reason(errno) +
                                     "); playing from defaults without saving, so the file stays as it is");
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        saving_ = false;
        Log::Warning(
            "settings",
            "settings: " + path +
                " is a folder, not a file; playing from defaults without saving (move the folder away to "
                "save again)");
        return;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMostFileBytes) {
        QuarantineBadFile("it is larger than any settings file the game writes");
        return;
    }
    std::string text, error;
    if (!ReadWholeFile(path, text, error)) {
        saving_ = false;
        Log::Warning("settings", "settings: " + path + " " + error +
                                     "; playing from defaults without saving, so the file stays as it is");
        return;
    }
    JsonProblem problem;
    const std::optional<nlohmann::json> parsed = ParseJsonWithinLimits(text, problem);
    if (!parsed) {
        QuarantineBadFile("it is not valid JSON: " + problem.message +
                          (problem.pointer.empty() ? "" : " at " + problem.pointer));
        return;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        QuarantineBadFile("expected a JSON object of integer values at the top level");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        long double number = 0;
        if (!WholeNumber(it.value(), number)) {
            kept_[it.key()] = it.value();
            Log::Warning("settings", "settings: " + path + ": the value of \"" + it.key() +
                                         "\" is not an integer (got " + Shown(it.value()) +
                                         "); it is not used, and kept in the file as it is");
            continue;
        }
        // Checked before the cast below, since converting a floating value that does not fit an
        // int is undefined.
        if (number < kMin || number > kMax) {
            const int clamped = number < kMin ? kMin : kMax;
            Log::Warning("settings", "settings: " + path + ": \"" + it.key() + "\" is " + Shown(it.value()) +
                                         ", outside the range of a setting (" + std::to_string(kMin) +
                                         " to " + std::to_string(kMax) + "); using " +
                                         std::to_string(clamped));
            values_[it.key()] = clamped;
            continue;
        }
        values_[it.key()] = static_cast<int>(number);
    }
}

void StoredSettings::QuarantineBadFile(const std::string& problem) {
    const std::string path = filePath();
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string aside = path + ".bad-" + std::to_string(stamp);
    std::error_code ec;
    // rename would silently replace an existing file, so a free name is searched: after ".bad-100"
    // come ".bad-100-1" and ".bad-100-2". symlink_status also counts a dangling link as taken.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path + ".bad-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        // Kept where it is: saving over it would lose it.
        saving_ = false;
        Log::Warning("settings",
                     "settings: " + path + " cannot be read (" + problem +
                         "); playing from defaults without saving; it could not be moved aside (" +
                         ec.message() + ")");
    } else {
        Log::Warning("settings", "settings: " + path + " cannot be read (" + problem +
                                     "); starting from defaults; the file was kept as " + aside);
    }
    values_.clear();
    kept_ = nlohmann::json::object();
}

// A key whose file value was not an integer sits in kept_, so it reads as the default here and
// HasKey denies it.
int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

int StoredSettings::GetIntWithin(const std::string& key, int defaultValue, int low, int high) {
    const int value = GetInt(key, defaultValue);
    if (value >= low && value <= high) return value;
    const int clamped = value < low ? low : high;
    Log::Warning("settings",
                 "settings: " + (dataDir_.empty() ? std::string("the stored settings") : filePath()) +
                     ": \"" + key + "\" is " + std::to_string(value) + ", outside its range (" +
                     std::to_string(low) + " to " + std::to_string(high) + "); using " +
                     std::to_string(clamped));
    // Storing the clamped value means the next call with the same range finds it valid and does
    // not warn again.
    SetInt(key, clamped);
    return clamped;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    kept_.erase(key);  // the game's own value replaces one it could not read
    // A new key counts as a change even though try_emplace has already stored the value.
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool StoredSettings::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void StoredSettings::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
    if (kept_.erase(key)) dirty_ = true;
}

bool StoredSettings::Save(std::string& error) {
    nlohmann::json doc = kept_;
    for (const auto& [key, value] : values_) doc[key] = value;
    std::error_code ec;
    // The result is ignored: if the folder is still missing, creating the temporary file fails and
    // reports why.
    fs::create_directories(dataDir_, ec);
    return WriteFileDurably(filePath(),
                            doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error);
}

void StoredSettings::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    if (dataDir_.empty() || !saving_) return;  // memory only
    std::string error;
    if (!Save(error)) {
        // Only the first of a run of failures is logged. A successful save clears writeFailure_,
        // so a later failure is logged again, while anyWriteFailed_ stays set until Open.
        if (writeFailure_.empty())
            Log::Error("settings", "settings: cannot write " + filePath() + " (" + error +
                                       "); playing on without saving");
        writeFailure_ = "cannot write " + filePath() + " (" + error + ")";
        anyWriteFailed_ = true;
        dirty_ = true;  // try again at the next change
        return;
    }
    writeFailure_.clear();
    if (onWritten_) onWritten_();
}

}  // namespace engine
