#pragma once
// The social-network SDK back end: a local one that keeps its state in memory and logs every call
// as "social: <call>". Init completes on the next frame (at its input-poll phase), when the callbacks
// given to it run, in the order they were given. SetInitFails makes the next completions leave the
// SDK uninitialised (for the game's failure path). With no SocialSdk service the calls do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class SocialSdk : public Service {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void SetAdvertiserTracking(bool enabled);
    static void SetAutoLogAppEvents(bool enabled);

    static SocialSdk* Get();
    void SetInitFails(bool fails) { initFails_ = fails; }
    bool advertiserTracking() const { return advertiserTracking_; }
    bool autoLogAppEvents() const { return autoLogAppEvents_; }
    int activations() const { return activations_; }
    // Every call so far, as logged without the prefix ("Init", "ActivateApp", ...).
    const std::vector<std::string>& calls() const { return calls_; }

    void PollInput() override;

private:
    void Note(std::string call);

    struct Pending {
        std::function<void()> callback;
        long frame;  // the frame Init was called in
    };
    std::vector<Pending> pending_;
    std::vector<std::string> calls_;
    bool initialized_ = false;
    bool initFails_ = false;
    bool advertiserTracking_ = false;
    bool autoLogAppEvents_ = false;
    int activations_ = 0;
};

}  // namespace engine
