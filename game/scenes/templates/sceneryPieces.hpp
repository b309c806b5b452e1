#pragma once
// The tools a world's run scenery is laid with: one background piece (a root with its property and
// world-reset mover) spans 100 units of z centred on its origin, and its props are placed with a
// generator of its own, so every piece differs without touching the game's random sequence.

#include "game/content/meshLibrary.hpp"
#include "game/prelude.hpp"
#include "game/runScenery/backgroundArtManager.hpp"
#include "platform/core/core.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"

#include <cstdint>

namespace game {

// World units, relative to the piece's origin.
inline constexpr float pieceHalfSpan = BackgroundArtManager::pieceSpacing / 2.f; // z in ±50
inline constexpr float pieceGroundDepth = -7.f; // far enough below the boxes that a fall reads as a fall
inline constexpr float pieceNearSide = 6.f;     // the boxes' outer edges are at x = ±3.1

class PieceBuilder {
  public:
    PieceBuilder(Scene& scene, uint64_t seed);

    GameObject& root() { return *root_; }
    float range(float a, float b) { return rng_.range(a, b); }
    float side() { return rng_.value() < 0.5f ? -1.f : 1.f; }
    // A prop of a random size between `minScale` and `maxScale`, turned any way about y. The
    // draws are made one after the other: the arguments of one call are evaluated in an order
    // each compiler picks, and the desktop and the browser build must lay the same world.
    void scattered(MeshId mesh, const Material& look, glm::vec3 at, float minScale, float maxScale,
                   bool turned = true);
    void prop(MeshId mesh, const Material& look, glm::vec3 at, glm::vec3 scale, float yawDegrees = 0.f);
    void prop(MeshId mesh, const Material& look, glm::vec3 at, float scale, float yawDegrees = 0.f) {
        prop(mesh, look, at, glm::vec3(scale), yawDegrees);
    }
    void ground(const Material& look, float y = pieceGroundDepth);
    // A spot beside the track: x between `nearX` and `farX` on a random side, z anywhere in the piece.
    glm::vec3 beside(float nearX, float farX, float y);
    // The same for a broad piece whose footprint reaches `radius` from its centre: its near edge
    // stays clear of the track however large the piece is drawn.
    glm::vec3 besideClear(float radius, float spread, float y);

  private:
    Scene& scene_;
    Random::Generator rng_;
    GameObject* root_ = nullptr;
};

} // namespace game
