/*
 * Reports activation at once if the SDK is already up. Otherwise Init's callback finishes the
 * start, through the component if it still lives, which also schedules a follow-up one second
 * later, or through the static CompleteSdkStart alone.
 */
#include "game/services/FBInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/SocialSdk.h"

namespace game {

void FBInitializer::Create() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        return;
    }
    // The SDK completes later; by then this component may be gone with its scene.
    engine::Ref<FBInitializer> self(this);
    engine::SocialSdk::Init([self] {
        if (FBInitializer* initializer = self.get())
            initializer->FbInitCallback();
        else
            CompleteSdkStart();
    });
}

void FBInitializer::FbInitCallback() {
    CompleteSdkStart();
    Invoke(&FBInitializer::RegisterAppFOrNetworkAttribution, 1.0f);
}

void FBInitializer::CompleteSdkStart() {
    engine::SocialSdk::SetAdvertiserTracking(true);
    engine::SocialSdk::SetAutoLogAppEvents(true);
    // Asked again because the callback also comes after a failed start.
    if (engine::SocialSdk::IsInitialized())
        engine::SocialSdk::ActivateApp();
    else
        engine::Log::Debug("social", "Failed to Initialize the social-network SDK");
}

}  // namespace game
