#pragma once
// The tweening module: installs the tween service that advances every tween in the frame's tween phase.
namespace engine {
class Engine;
}

namespace engine::tween {
class TweenService;
}

namespace engine {

// Adds the tween service to `engine` (once; a second call returns the installed one).
tween::TweenService& InstallTween(Engine& engine);

}  // namespace engine
