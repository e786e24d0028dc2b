#pragma once
// Input scripts: a text file of timed input events, replayed by ScriptedInput and written by
// InputRecorder.
//
// One event a line:
//     <seconds> down <x> <y>      the pointer (one finger) goes down at (x, y)
//     <seconds> move <x> <y>      it moves to (x, y) (held or not)
//     <seconds> up <x> <y>        it is lifted at (x, y)
//     <seconds> key <name>        a key is pressed and released (names as in Key.h: P, O, Space, F1, ...)
// seconds: game time since the start of the run at time scale 1 (a pause by time scale 0 does not hold
// the script back), not negative, never smaller than the line before. x, y: fractions of the window from
// its top-left corner (0 0 top-left, 1 1 bottom-right); values outside 0..1 are points outside the
// window (up to 1000 windows away). A UTF-8 byte order mark at the start is skipped; the file has the size
// limit of every outside file (ReadLimits.h). "#" starts a comment (whole line or after an event); blank
// lines are ignored. Words are matched without regard to case.
//
// Example:
//     # press in the middle, drag down a little, release a second later
//     1.0  down 0.5 0.6
//     1.5  move 0.5 0.7
//     2.0  up   0.5 0.7
//     3.0  key  P
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key };

    double time = 0;  // seconds, script clock
    Kind kind = Kind::Move;
    glm::vec2 point{0.0f};  // fractions of the window from the top-left (Down/Move/Up)
    Key key = Key::None;    // Key
    int line = 0;           // line in its file; 0 when not from a file
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    // Empty on success; otherwise "input: <file>:<line>: <what was expected>, got '<text>'".
    std::string error;
    bool ok() const { return error.empty(); }
};

// Parses script text; `fileName` is used in error messages. Stops at the first bad line.
ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName);
// Reads and parses a script file (an unreadable file is an error naming it).
ScriptParseResult LoadInputScript(const std::string& path);

// One line in the format above, without the newline ("1.250000 down 0.50000 0.60000").
std::string FormatScriptEvent(const ScriptEvent& event);

}  // namespace engine
