#pragma once
// The home menu's games-service section (title, login button with its loading icon, the
// achievements and leaderboard buttons) and the process-wide games-service manager's template.

#include "game/scenes/uiKit.hpp"
#include "game/services/gamesServiceManager.hpp"
#include "game/services/gamesServiceMenu.hpp"

namespace game {

struct GamesServiceSection {
    platform::GameObject* root = nullptr;
    GamesServiceMenu* manager = nullptr;
    platform::Button* loginButton = nullptr;
    platform::Button* achievementsButton = nullptr;
    platform::Button* leaderboardButton = nullptr;
};

// A card across the bottom of a 1080 x 1920 canvas unless placed elsewhere.
ui::Placement gamesServiceSectionPlacement();
GamesServiceSection buildGamesServiceSection(platform::Transform& parent,
                                             const ui::Placement& placement = gamesServiceSectionPlacement());

// The games-service manager on a root object of its own (it keeps that object across scene
// loads). Build one into every scene that can be loaded first; copies remove themselves.
GamesServiceManager& buildGamesServiceManager(platform::Scene& scene);

} // namespace game
