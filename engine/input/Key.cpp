/*
 * Translates between Key values and their names through one table indexed by the enum value, so a
 * change to the enum needs the same change in the table.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",   "A",      "B",     "C",      "D",   "E",         "F",    "G",     "H",   "I",    "J",  "K",
    "L",  "M",      "N",     "O",      "P",   "Q",         "R",    "S",     "T",   "U",    "V",  "W",
    "X",  "Y",      "Z",     "0",      "1",   "2",         "3",    "4",     "5",   "6",    "7",  "8",
    "9",  "Escape", "Space", "Return", "Tab", "Backspace", "Left", "Right", "Up",  "Down", "F1", "F2",
    "F3", "F4",     "F5",    "F6",     "F7",  "F8",        "F9",   "F10",   "F11", "F12"};
// A missing name would leave the last entry empty and stop the build here. The order of the names
// in between has to be kept by hand.
static_assert(kNames[kKeyCount - 1] == "F12", "one name per key, in enum order");

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // Key::Count falls out of range here and gives an empty name, as does a value cast from a bad
    // number.
    if (index < 0 || index >= kKeyCount) return "";
    return kNames[index];
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Skips entry 0, the empty name of Key::None, so None is never a result.
    for (int i = 1; i < kKeyCount; ++i)
        if (EqualsIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    // Accepted when reading only; KeyName gives "Return" and "Escape", so these spellings do not
    // survive a round trip.
    if (EqualsIgnoringCase(name, "Enter")) return Key::Return;
    if (EqualsIgnoringCase(name, "Esc")) return Key::Escape;
    return std::nullopt;
}

}  // namespace engine
