#include "game/world/pieceShelf.hpp"

#include "platform/render/particleSystem.hpp"

namespace game {
namespace {

// Buffers taken now: a burst's first showing in the middle of a flight allocates nothing.
// Playing and stopping draws nothing from the game's random sequence.
void reserveBursts(GameObject& piece) {
    for (ParticleSystem* burst : piece.getComponentsInChildren<ParticleSystem>(true)) {
        burst->play();
        burst->stop();
    }
}

} // namespace

void PieceShelf::stock(const ObjectTemplate& make, int count, Transform& shelf) {
    shelf_ = Ref<Transform>(shelf);
    if (!make) return;
    pieces_.reserve(pieces_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject& piece = instantiate(make, &shelf);
        reserveBursts(piece);
        pieces_.emplace_back(piece);
    }
}

GameObject* PieceShelf::take(Transform& parent, const ObjectTemplate& make) {
    Transform* shelf = shelf_.get();
    for (const Ref<GameObject>& spare : pieces_) {
        GameObject* piece = spare.get();
        if (!piece || !shelf || piece->transform().parent() != shelf) continue;
        // Local values kept: the piece sits on the box exactly as a newly built one would.
        piece->transform().setParent(&parent, false);
        piece->setActive(true);
        return piece;
    }
    if (!make) return nullptr;
    GameObject& built = instantiate(make, &parent);
    if (shelf) pieces_.emplace_back(built);
    return &built;
}

bool PieceShelf::putBack(GameObject& piece) {
    Transform* shelf = shelf_.get();
    if (!shelf) return false;
    for (const Ref<GameObject>& spare : pieces_) {
        if (spare.get() != &piece) continue;
        // Hidden first, so moving it onto the inactive shelf changes nothing more.
        piece.setActive(false);
        piece.transform().setParent(shelf, false);
        return true;
    }
    return false;
}

void PieceShelf::makeRoomOn(Transform& box) {
    Transform* shelf = shelf_.get();
    if (!shelf) return;
    for (const Ref<GameObject>& spare : pieces_) {
        GameObject* piece = spare.get();
        if (!piece || piece->transform().parent() != shelf) continue;
        piece->transform().setParent(&box, false);
        piece->transform().setParent(shelf, false);
        return;
    }
}

} // namespace game
