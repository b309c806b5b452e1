#pragma once
// The things the ball must not touch, one record each: the tag its trigger volume carries (the
// ball dies on it, the autoplayer steers clear of it), whether the spawner lays it, how many spares
// it keeps built and the colour it wears. Its template is laid in scenes/templates/obstacles.cpp
// (makeObstacleTemplate) under the record's name: the rules here include no scene builder. The
// spawner, the box groups and the scene builder walk this list, so a new kind is its record here,
// its template there and its component.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/mathUtil.hpp"

#include <array>
#include <string_view>

namespace game {

enum class ObstacleSpawn {
    onLandingBoxes, // the spawner lays it on the box groups once the run allows obstacles
    notLaid,        // built and kept, but no run lays it yet (the game's later kinds)
};

struct ObstacleKind {
    std::string_view name;      // the template root's object name
    std::string_view lethalTag; // on the volume that ends the run when the ball touches it
    ObstacleSpawn spawn = ObstacleSpawn::notLaid;
    int spares = 0; // built ahead on the spawner's shelf; a short shelf builds one more
    // All in one hot magenta family, a hue no ball skin has (the nearest, Candy's red and Grape's
    // violet, are 40 degrees or more away), so "what kills" never looks like the ball.
    platform::Color colour{1.f};
};

// Long runs carried at most 8 box obstacles at once.
inline constexpr ObstacleKind boxObstacleKind{.name = "Box Obstacle",
                                              .lethalTag = "Box Obstacle",
                                              .spawn = ObstacleSpawn::onLandingBoxes,
                                              .spares = 11,
                                              .colour = {0.9f, 0.15f, 0.8f, 1.f}};
inline constexpr ObstacleKind glassBoxKind{.name = "Glass Box",
                                           .lethalTag = "Glass Box",
                                           .spawn = ObstacleSpawn::notLaid,
                                           .colour = {1.f, 0.55f, 0.95f, 0.45f}};
inline constexpr ObstacleKind plasmaBoxKind{.name = "Plasma Box",
                                            .lethalTag = "Super Destroyer field",
                                            .spawn = ObstacleSpawn::notLaid,
                                            .colour = {1.f, 0.3f, 0.8f, 1.f}};

// Appended to, never reordered: a kind's place is its number on the box groups and the order the
// box's roll draws the laid kinds in.
inline constexpr std::array obstacleKinds{&boxObstacleKind, &glassBoxKind, &plasmaBoxKind};

// The kind's place in obstacleKinds: what the spawner's tables of templates and spares are
// indexed by.
constexpr size_t obstacleKindIndex(const ObstacleKind& kind) {
    for (size_t i = 0; i < obstacleKinds.size(); ++i)
        if (obstacleKinds[i] == &kind) return i;
    return obstacleKinds.size();
}

// True when `object` carries the lethal tag of any obstacle kind.
bool carriesLethalTag(const GameObject& object);

} // namespace game
