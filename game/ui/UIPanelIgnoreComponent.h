#pragma once
// A marker carried by UI objects that the panel tooling should leave out when it lists a panel's
// elements. It has no data and no run-time behaviour.
#include "engine/core/Component.h"

namespace game {

class UIPanelIgnoreComponent : public engine::Component {};

}  // namespace game
