// Fuzz target: input scripts. Whatever parses must format to lines that parse back to the same events,
// and formatting those gives the same lines again (what --record writes, --input reads).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

namespace {

std::string Format(const std::vector<engine::ScriptEvent>& events) {
    std::string text;
    for (const auto& e : events) text += engine::FormatScriptEvent(e) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ScriptParseResult first = engine::ParseInputScript(text, "fuzz.txt");
    if (!first.ok()) {
        if (!first.events.empty() || first.error.rfind("input: fuzz.txt:", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::string once = Format(first.events);
    const engine::ScriptParseResult second = engine::ParseInputScript(once, "formatted.txt");
    if (!second.ok() || second.events.size() != first.events.size()) __builtin_trap();
    for (size_t i = 0; i < first.events.size(); ++i) {
        const auto &a = first.events[i], &b = second.events[i];
        if (a.kind != b.kind || a.key != b.key) __builtin_trap();
    }
    if (Format(second.events) != once) __builtin_trap();
    return 0;
}
