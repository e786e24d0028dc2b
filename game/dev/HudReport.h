#pragma once
// The HUD's part of the run report (`--report`): moves left, the inflate speed, the three upgrades'
// prices and whether each can be bought, the last level ending and which screen shows.
namespace engine {
class GameHooks;
}

namespace game {

void AddHudReportFields(engine::GameHooks& hooks);

}  // namespace game
