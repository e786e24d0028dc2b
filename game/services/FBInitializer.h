#pragma once
// Starts the social-network SDK (app events and install attribution) when its scene loads and reports
// the app's activation. A failed start is only logged; the game runs on.
#include "engine/core/Component.h"

namespace game {

class FBInitializer : public engine::Component {
private:
    void Create() override;
    // The SDK's initialisation has completed (successfully or not).
    void FbInitCallback();
    // The SDK side of the completion: tracking, automatic app events and the activation report. Runs
    // also when this component went away with its scene before the SDK completed.
    static void CompleteSdkStart();
    // The place for a registration with the platform's ad-network attribution; nothing to do here.
    void RegisterAppFOrNetworkAttribution() {}
};

}  // namespace game
