/*
 * While an instance lives, the log lines its listener receives pile up in a vector, and tests ask
 * how many of them hold a piece of text.
 */
#pragma once
// Captures the engine log for the lifetime of the object (and keeps it off stderr).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetStderr(false);
        id_ = engine::Log::AddListener([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        // The listener holds this, so it has to go before the object does.
        engine::Log::RemoveListener(id_);
        engine::Log::SetStderr(true);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    // Counts lines, not occurrences: a line with the fragment twice adds one.
    int Count(const std::string& fragment) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    bool Contains(const std::string& fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
