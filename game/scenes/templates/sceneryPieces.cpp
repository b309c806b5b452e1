/*
 * Lays out one piece of run scenery under a single root. The placing helpers draw positions from
 * the builder's own generator, and each prop becomes a child of the root, so its coordinates are
 * relative to the piece. The same seed with the same sequence of calls gives the same layout.
 */
#include "game/scenes/templates/sceneryPieces.hpp"

#include "game/run/worldResetMover.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "platform/core/mathUtil.hpp"
#include "platform/render/meshRenderer.hpp"

#include <string>

namespace game {
namespace {

constexpr float groundWidth = 160.f;

} // namespace

PieceBuilder::PieceBuilder(Scene& scene, uint64_t seed) : scene_(scene), rng_(seed) {
    root_ = &scene.createGameObject("Background Art");
    root_->addComponent<WorldResetMover>();
    root_->addComponent<BackgroundPiece>();
}

void PieceBuilder::scattered(MeshId mesh, const Material& look, glm::vec3 at, float minScale, float maxScale,
                             bool turned) {
    const float scale = range(minScale, maxScale);
    // An unturned prop makes no second draw, so changing `turned` shifts the random values of
    // everything placed after it.
    const float yaw = turned ? range(0.f, 360.f) : 0.f;
    prop(mesh, look, at, scale, yaw);
}

void PieceBuilder::prop(MeshId mesh, const Material& look, glm::vec3 at, glm::vec3 scale, float yawDegrees) {
    GameObject& o = scene_.createGameObject(std::string(meshName(mesh)), &root_->transform());
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.transform().setLocalRotation(platform::angleAxis(yawDegrees, glm::vec3(0.f, 1.f, 0.f)));
    o.addComponent<MeshRenderer>(MeshLibrary::get(mesh), look);
}

void PieceBuilder::ground(const Material& look, float y) {
    prop(MeshId::groundQuad, look, {0.f, y, 0.f}, {groundWidth, 1.f, 2.f * pieceHalfSpan});
}

glm::vec3 PieceBuilder::beside(float nearX, float farX, float y) {
    const float s = side();
    const float x = range(nearX, farX);
    return {s * x, y, range(-pieceHalfSpan, pieceHalfSpan)};
}

// With radius 8 and spread 10 the centre lies 14 to 24 from the middle, so the near edge stays at
// least 6 away. `radius` must be the size after scaling.
glm::vec3 PieceBuilder::besideClear(float radius, float spread, float y) {
    const float s = side();
    const float x = pieceNearSide + radius + range(0.f, spread);
    return {s * x, y, range(-pieceHalfSpan, pieceHalfSpan)};
}

} // namespace game
