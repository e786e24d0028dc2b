/*
 * Turns each frame's raw input events into timed lines of text, one per press, move, release or
 * key. Open starts the file, Record filters a frame's events down to a single pointer and writes
 * them through Write, and each batch ends in FlushOrStop. The first failed write closes the
 * stream, after which Record does nothing and Close still returns the kept error. Which button or
 * finger holds the pointer is remembered between calls, so a drag may span many frames.
 */
#include "engine/input/InputRecorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <glm/common.hpp>

#include "engine/input/InputScript.h"

namespace engine {

InputRecorder::~InputRecorder() {
    Close();
}

std::string InputRecorder::Open(const std::string& path) {
    Close();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        return "input: cannot write the recording '" + path + "': " + std::strerror(errno);
    }
    path_ = path;
    error_.clear();
    lines_ = 0;
    linesKept_ = 0;
    mouseDown_ = false;
    fingers_.clear();
    hasPrimary_ = false;
    out_ << "# Crowdburst input recording: <seconds> down|move|up <x> <y> (window fractions from the "
            "top-left) or <seconds> key <name>\n";
    // Flushing the header at once reports a full disk here and not in mid-game. The header is not
    // counted in lines_.
    FlushOrStop();
    return error_;
}

void InputRecorder::FlushOrStop() {
    // Cleared so that an older error is not reported as the cause; if the flush fails and leaves
    // it 0, the general wording is used.
    errno = 0;
    out_.flush();
    if (out_) {
        linesKept_ = lines_;
        return;
    }
    error_ = "input: cannot write the recording '" + path_ +
             "': " + (errno ? std::strerror(errno) : "the write failed");
    out_.close();
    // A file that holds no event is no recording: it goes, rather than be left behind looking like one
    // (only a regular file; /dev/full or a pipe stays what it is).
    struct stat st {};
    // lstat does not follow a symbolic link, so a link does not count as a regular file and stays.
    if (linesKept_ == 0 && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::unlink(path_.c_str()) == 0)
        error_ += " (nothing was recorded, so the file was removed)";
}

std::string InputRecorder::Close() {
    if (out_.is_open()) {
        FlushOrStop();
        // FlushOrStop closes the stream itself when it fails, so this is checked again.
        if (out_.is_open()) {
            out_.close();
            if (out_.fail() && error_.empty())
                error_ = "input: cannot write the recording '" + path_ + "': closing the file failed";
        }
    }
    return error_;
}

void InputRecorder::Write(double clock, const char* kind, glm::vec2 pixels, glm::ivec2 windowSize) {
    ScriptEvent e;
    e.time = clock;
    e.kind = std::strcmp(kind, "down") == 0 ? ScriptEvent::Kind::Down
             : std::strcmp(kind, "up") == 0 ? ScriptEvent::Kind::Up
                                            : ScriptEvent::Kind::Move;
    // At least 1 in each direction, so a window of size 0 does not divide by zero.
    const glm::vec2 size(glm::max(windowSize, glm::ivec2(1)));
    // Flips y from bottom-left pixels to top-left fractions: in a 540x960 window, pixel (270, 720)
    // becomes (0.5, 0.25).
    e.point = {pixels.x / size.x, 1.0f - pixels.y / size.y};
    out_ << FormatScriptEvent(e) << '\n';
    ++lines_;
}

void InputRecorder::Record(double clock, const std::vector<InputEvent>& events, glm::ivec2 windowSize) {
    if (!out_.is_open() || events.empty()) return;
    // Only the last of a run of moves is written: a frame applies them all at once anyway.
    bool pendingMove = false;
    glm::vec2 movePosition{0.0f};
    auto flushMove = [&] {
        if (pendingMove) Write(clock, "move", movePosition, windowSize);
        pendingMove = false;
    };

    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (e.button != 0 || mouseDown_ || hasPrimary_) break;
                // The waiting move goes out before the press, which keeps the order in which they
                // arrived.
                flushMove();
                mouseDown_ = true;
                Write(clock, "down", e.position, windowSize);
                break;
            case InputEvent::Type::PointerUp:
                if (e.button != 0 || !mouseDown_) break;
                flushMove();
                mouseDown_ = false;
                Write(clock, "up", e.position, windowSize);
                break;
            case InputEvent::Type::PointerMove:
                if (hasPrimary_) break;  // the finger owns the pointer
                pendingMove = true;
                movePosition = e.position;
                break;
            case InputEvent::Type::FingerDown: {
                if (std::find(fingers_.begin(), fingers_.end(), e.finger) != fingers_.end()) break;
                // A finger leads only if it lands with no other finger or left button down. If 7
                // and then 9 land and 7 lifts, 9 does not take over, and a new finger leads only
                // once 9 is up too.
                const bool primary = fingers_.empty() && !mouseDown_;
                fingers_.push_back(e.finger);
                if (!primary) break;
                flushMove();
                hasPrimary_ = true;
                primary_ = e.finger;
                Write(clock, "down", e.position, windowSize);
                break;
            }
            case InputEvent::Type::FingerMove:
                if (!hasPrimary_ || e.finger != primary_) break;
                pendingMove = true;
                movePosition = e.position;
                break;
            case InputEvent::Type::FingerUp:
            case InputEvent::Type::FingerCancel:
                std::erase(fingers_, e.finger);
                if (!hasPrimary_ || e.finger != primary_) break;
                flushMove();
                hasPrimary_ = false;
                Write(clock, "up", e.position, windowSize);
                break;
            case InputEvent::Type::KeyDown: {
                if (e.key == Key::None) break;
                flushMove();
                ScriptEvent k;
                k.time = clock;
                k.kind = ScriptEvent::Kind::Key;
                k.key = e.key;
                out_ << FormatScriptEvent(k) << '\n';
                ++lines_;
                break;
            }
            case InputEvent::Type::KeyUp:
                break;
            case InputEvent::Type::ReleaseAll:
                flushMove();
                // mouseDown_ and hasPrimary_ are never both set, so one release ends whichever is
                // held.
                if (mouseDown_ || hasPrimary_) Write(clock, "up", e.position, windowSize);
                mouseDown_ = false;
                hasPrimary_ = false;
                fingers_.clear();
                break;
        }
    }
    // pendingMove does not outlive this call, so a move at the end of the batch must be written
    // now.
    flushMove();
    FlushOrStop();
}

}  // namespace engine
