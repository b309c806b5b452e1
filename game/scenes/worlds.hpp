#pragma once
// The world types the world shop sells, one record each holding everything about the world: its
// name and price, its sky (the fog takes the horizon's colour), the boxes and rings of its track,
// the curtain that sweeps over a scene in it, the pieces around the home menu's stand and the
// run's scenery. Every reader (the shop, the curtains, the home scenery, the run's background,
// boxes and camera) takes the world from here by its number, so one record means the same world
// everywhere. A new world is one record in worlds.cpp (with any new meshes in the mesh list) and
// its name in the language resource.

#include "game/content/meshLibrary.hpp"
#include "game/curtains/curtainLook.hpp"
#include "platform/core/mathUtil.hpp"
#include "platform/render/material.hpp"

#include <array>
#include <span>
#include <string_view>

namespace game {
class PieceBuilder;
}

namespace game::catalogue {

// One part of a piece around the home menu's stand, in the colours the run's scenery wears.
struct HomePiecePart {
    MeshId mesh = MeshId::cube;
    glm::vec4 colour{0.f}; // zero alpha: the world's scenery colour
    glm::vec3 offset{0.f};
    float scale = 1.f;
    bool glassy = false; // see-through and glossy (bubbles)
};

// The floor under the home scenery, as in the run (a world may float over nothing).
struct HomeFloor {
    bool shown = false;
    float y = 0.f;
    float shadeOfSkyTop = 0.f;  // above 0: the sky's top colour times this
    float shadeOfScenery = 0.f; // else the scenery colour times this
    glm::vec4 fixedColour{0.f}; // used when both shades are 0
};

struct HomeRecipe {
    std::array<HomePiecePart, 3> parts{};
    int partCount = 0;
    HomeFloor floor;
};

struct WorldType;
// Lays one background piece of the run in the world's look.
using RunDress = void (*)(PieceBuilder&, const WorldType&);

struct WorldType {
    std::string_view name;
    std::string_view textKey;
    int price = 0;
    platform::Color skyTop{1.f};       // camera background, top of the gradient
    platform::Color skyHorizon{1.f};   // bottom of the sky; the fog takes this colour
    platform::Material boxLook;        // the track's boxes
    platform::Color ringColor{1.f};    // landing rings
    platform::Color sceneryColor{1.f}; // the background pieces' main colour
    // The ring round the ball in a run: dark on the pale worlds, pale where the world is dark.
    platform::Color ballOutline{0.06f, 0.05f, 0.1f, 1.f};
    CurtainColours curtain{}; // the curtain's sky, tuned apart from the camera's
    HomeRecipe home;
    RunDress dress = nullptr;
    bool glows = false; // the home pieces shine unlit in their own colour
};

// In the world shop's order; world type 0 is owned at the first run.
std::span<const WorldType> worldTypes();
// The world a saved number names. A number no world has (a damaged save, one from a later
// version) shows world type 0: the run's parts that read it say so in the log.
const WorldType& savedWorldType(int stored);

} // namespace game::catalogue
