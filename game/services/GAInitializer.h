#pragma once
// Starts the analytics SDK when its scene loads and marks the very first launch on this device with
// custom dimension 1 ("new_user_tag"); later launches set no dimension.
#include <string>

#include "engine/core/Component.h"

namespace game {

class GAInitializer : public engine::Component {
private:
    void Start() override;

    // The stored-settings key of the first-launch mark: absent or 0 until marked, then 1 for good.
    static inline const std::string FirstInitGAPrefKey = "FirstInitGAPrefKey";
};

}  // namespace game
