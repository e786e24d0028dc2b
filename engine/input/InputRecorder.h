#pragma once
// Writes the input of a live session as an input script (InputScript.h), so that it can be replayed:
// the primary pointer's down, move and up (the left mouse button, or the first finger), and key presses.
// Other buttons, other fingers and key releases are not written. Events are stamped with the script
// clock of the frame that applies them; of several moves in one frame only the last is kept. Lines are
// flushed to the file every frame, so a run that ends abruptly keeps what it recorded. A write that fails
// (a full disk) stops the recording and keeps the reason for the end of the run; a file that got no
// event at all is removed then.
#include <cstdint>
#include <fstream>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputRecorder {
public:
    ~InputRecorder();

    // Creates (or truncates) `path` and writes the header. Returns "" on success, or the error
    // ("input: cannot write the recording 'FILE': reason").
    std::string Open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    const std::string& path() const { return path_; }

    // Records the events a frame applies, stamped with that frame's clock.
    void Record(double clock, const std::vector<InputEvent>& events, glm::ivec2 windowSize);
    // Closes the file. Returns "" when everything recorded reached it, or the first write error.
    std::string Close();
    // The first write error of this recording, or "".
    const std::string& error() const { return error_; }

    // The lines written so far (without the header comment).
    int linesWritten() const { return lines_; }

private:
    void Write(double clock, const char* kind, glm::vec2 pixels, glm::ivec2 windowSize);
    // Flushes the lines written so far; on failure notes the error and stops recording.
    void FlushOrStop();

    std::ofstream out_;
    std::string path_;
    std::string error_;
    int lines_ = 0;
    int linesKept_ = 0;             // lines known to have reached the file (flushed)
    bool mouseDown_ = false;        // left button, as the recorded events left it
    std::vector<int64_t> fingers_;  // fingers down, in the order they went down
    bool hasPrimary_ = false;       // the first finger down holds the pointer
    int64_t primary_ = 0;
};

}  // namespace engine
