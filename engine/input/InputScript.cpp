/*
 * Turns script text into a list of timed events, and one event back into a line of the same
 * format. LoadInputScript reads a file and hands its text to ParseInputScript, which goes line by
 * line: it cuts the comment, splits the rest into words and checks time, kind and operands before
 * it stores an event. Parsing is all or nothing, since a bad line empties the list and fills in
 * the error. Nothing is kept between calls, and results hold values rather than views, so the text
 * may be discarded afterwards.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ReadLimits.h"

namespace engine {

namespace {

constexpr double kMostWindowFraction = 1000;  // how far outside the window a point may be, in windows

constexpr const char* kExpected = "expected '<seconds> down|move|up <x> <y>' or '<seconds> key <name>'";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The words are views into `s`, so the text behind it must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        const size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        // Trailing white space leaves `start` at the end of the text; the test keeps that from
        // becoming an empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A finite decimal number taking the whole word: digits, a point and an exponent (no hex, inf or
// nan). strtod rather than from_chars: the browser build's C++ library has no from_chars for doubles.
bool ParseNumber(std::string_view word, double& value) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    // strtod takes a sign of its own, so without this test "++5", stripped to "+5" above, would
    // pass as 5.
    if (word.empty() || word.front() == '+' ||
        word.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return false;
    // A string_view need not end in a null character, which strtod relies on to stop.
    const std::string text(word);
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The end test refuses words that are numbers only in part: "1.2.3" stops at the second point
    // and "1e" at the e. The range test refuses "1e999".
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(value);
}

}  // namespace

ScriptParseResult ParseInputScript(std::string_view text, std::string_view fileName) {
    ScriptParseResult result;
    // Read like every other outside file: a UTF-8 byte order mark at the start is skipped, and a text
    // beyond the size limit is refused.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.size() > kMostFileBytes) {
        result.error = "input: " + std::string(fileName) + ": the script is more than the " +
                       std::to_string(kMostFileBytes >> 20) + " MB a file may have";
        return result;
    }
    int lineNumber = 0;
    double previous = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        // The last line may lack its newline; `text` then becomes empty and the loop ends after
        // this line.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNumber;

        std::string_view line = raw;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        // Clearing the events here keeps the lines before the bad one from being replayed as half
        // a script. The message quotes `raw`, so it shows the line with its comment.
        auto fail = [&](const std::string& what) {
            result.events.clear();
            result.error = "input: " + std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                           what + ", got '" + std::string(Trim(raw)) + "'";
            return result;
        };

        const std::vector<std::string_view> words = Words(line);
        ScriptEvent event;
        event.line = lineNumber;
        if (words.size() < 2) return fail(kExpected);
        if (!ParseNumber(words[0], event.time))
            return fail(std::string(kExpected) + " (the time is not a number)");
        if (event.time < 0) return fail("expected a time of 0 seconds or more");
        // Equal times pass and keep their order in the file: 1.0 followed by 1.0 is accepted, 1.0
        // followed by 0.5 is not.
        if (event.time < previous)
            return fail("expected times in order (the line before is at " + std::to_string(previous) + " s)");

        const std::string kind = Lower(words[1]);
        if (kind == "key") {
            event.kind = ScriptEvent::Kind::Key;
            if (words.size() != 3) return fail("expected '<seconds> key <name>'");
            const std::optional<Key> key = KeyFromName(words[2]);
            if (!key)
                return fail(
                    "expected a key name (A-Z, 0-9, Escape, Space, Return, Tab, Backspace, "
                    "Left, Right, Up, Down, F1-F12)");
            event.key = *key;
        } else if (kind == "down" || kind == "move" || kind == "up") {
            event.kind = kind == "down"   ? ScriptEvent::Kind::Down
                         : kind == "move" ? ScriptEvent::Kind::Move
                                          : ScriptEvent::Kind::Up;
            const std::string form =
                "expected '<seconds> " + kind + " <x> <y>' with x, y fractions of the window";
            if (words.size() != 4) return fail(form);
            double x = 0, y = 0;
            // Parsed as doubles and narrowed to float only after the limit check below, so the
            // conversion cannot overflow.
            if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y)) return fail(form);
            // Points outside the window are allowed, within reason: a pointer thousands of windows away
            // is a broken script, whatever the number's size.
            if (std::abs(x) > kMostWindowFraction || std::abs(y) > kMostWindowFraction)
                return fail(form + " (a coordinate is too large: expected fractions from -" +
                            std::to_string(static_cast<int>(kMostWindowFraction)) + " to " +
                            std::to_string(static_cast<int>(kMostWindowFraction)) + ")");
            event.point = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        } else {
            return fail(kExpected);
        }
        // Reached only by an accepted event, so blank and comment lines leave the time to compare
        // with unchanged.
        previous = event.time;
        result.events.push_back(event);
    }
    return result;
}

ScriptParseResult LoadInputScript(const std::string& path) {
    std::string text, error;
    if (!ReadWholeFile(path, text, error)) {
        ScriptParseResult result;
        result.error = "input: cannot read the input script '" + path + "': it " + error;
        return result;
    }
    return ParseInputScript(text, path);
}

std::string FormatScriptEvent(const ScriptEvent& event) {
    // Sized to the text: a time of many seconds prints many digits, and a cut line would not read back.
    auto format = [](const char* pattern, auto... values) {
        // The first snprintf only measures: "1.250000 key P" gives 14, without the terminator. The
        // second call may therefore write size() + 1 characters, its terminator landing on the one
        // the string already has.
        std::string out(static_cast<size_t>(std::snprintf(nullptr, 0, pattern, values...)), '\0');
        std::snprintf(out.data(), out.size() + 1, pattern, values...);
        return out;
    };
    switch (event.kind) {
        case ScriptEvent::Kind::Key:
            // KeyName returns a view, while %s needs a terminated string; the temporary lives
            // until format has returned.
            return format("%.6f key %s", event.time, std::string(KeyName(event.key)).c_str());
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Move:
        case ScriptEvent::Kind::Up:
            break;
    }
    const char* kind = event.kind == ScriptEvent::Kind::Down   ? "down"
                       : event.kind == ScriptEvent::Kind::Move ? "move"
                                                               : "up";
    // Rounding to six decimals cannot put ordered times out of order, at most make them equal,
    // which the parser accepts.
    return format("%.6f %s %.5f %.5f", event.time, kind, static_cast<double>(event.point.x),
                  static_cast<double>(event.point.y));
}

}  // namespace engine
