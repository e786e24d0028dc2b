#pragma once
// What the program's command line asks of the game, and what the game tells the program, without the
// engine knowing the game: the app fills the requests before the first scene loads, game code reads
// them and registers its answers (levels played, report fields) when its components are created.
//
//     // game side, in a creation step:
//     if (auto* hooks = engine::GameHooks::Find()) {
//         hooks->SetLevelsPlayedQuery([this] { return levelsPlayed; });
//         hooks->AddReportField("money", [] { return engine::Json(MoneyManager::Instance()->Money()); });
//         if (hooks->requests().autoplay) ...
//     }
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Service.h"

namespace engine {

using Json = nlohmann::json;

enum class FinishRequest { None, Win, Lose };

class GameHooks : public Service {
public:
    struct Requests {
        bool autoplay = false;      // --autoplay: the built-in player plays
        bool dev = false;           // --dev: the developer utilities (the P/O capture keys) are on
        bool watch = false;         // --watch: the current level reloads when its files change on disk
        std::string autoplayStyle;  // --autoplay=STYLE: how it plays (the game names the styles)
        FinishRequest finish =
            FinishRequest::None;  // --finish win|lose: end each level so, as soon as play can start
    };

    // The running engine's hooks, or nullptr (unit tests without a runtime).
    static GameHooks* Find();

    const Requests& requests() const { return requests_; }
    Requests& requests() { return requests_; }

    // ---- the game's side ----
    // The number of levels finished (won or lost) since the run started.
    void SetLevelsPlayedQuery(std::function<int()> query) { levelsPlayed_ = std::move(query); }
    // A field of the --report object, read at exit. A later field of the same name replaces the earlier.
    void AddReportField(const std::string& name, std::function<Json()> value);

    // ---- the program's side ----
    // -1 when the game has registered no query.
    int LevelsPlayed() const { return levelsPlayed_ ? levelsPlayed_() : -1; }
    bool HasLevelsPlayedQuery() const { return static_cast<bool>(levelsPlayed_); }
    // Every registered field, by name.
    Json ReportFields() const;

private:
    Requests requests_;
    std::function<int()> levelsPlayed_;
    std::vector<std::pair<std::string, std::function<Json()>>> fields_;
};

}  // namespace engine
