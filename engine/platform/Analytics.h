#pragma once
// The analytics back end: a local one that appends one JSON object per call, one line each, to
// <dataDir>/events.jsonl, e.g.
//     {"event":"initialize","frame":3}
//     {"event":"setCustomDimension","frame":3,"index":1,"value":"new_user_tag"}
// With no data folder the lines are only kept in memory. A file that cannot be written is logged
// once ("analytics: ...") and play goes on. With no Analytics service installed the calls do nothing.
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Analytics : public Service {
public:
    // `dataDir` empty: memory only.
    explicit Analytics(std::string dataDir);

    static void Initialize();
    // Sets custom dimension `index` (1, 2, 3, ...) to `value`.
    static void SetCustomDimension(int index, const std::string& value);

    static Analytics* Get();
    bool initialized() const { return initialized_; }
    // Every line written in this run, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    // Empty when memory only.
    const std::string& filePath() const { return filePath_; }

private:
    void Append(std::string line);

    std::string filePath_;
    std::vector<std::string> lines_;
    bool initialized_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace engine
