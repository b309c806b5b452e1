#include "game/world/pieceShelf.hpp"

#include "platform/render/particleSystem.hpp"

namespace game {

void PieceShelf::stock(const ObjectTemplate& make, int count, Transform& shelf) {
    if (!make) return;
    pieces_.reserve(pieces_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject& piece = instantiate(make, &shelf);
        // Buffers taken now: a burst's first showing in the middle of a flight allocates nothing.
        // Playing and stopping draws nothing from the game's random sequence.
        for (ParticleSystem* burst : piece.getComponentsInChildren<ParticleSystem>(true)) {
            burst->play();
            burst->stop();
        }
        pieces_.emplace_back(piece);
    }
}

void PieceShelf::makeRoomOn(Transform& shelf, Transform& box) {
    // A box's child list grows the first time it carries a piece: that happens here, on the
    // hidden box, rather than in a flight. Nothing wakes: both the box and the shelf are hidden.
    for (const Ref<GameObject>& spare : pieces_) {
        if (GameObject* piece = spare.get()) {
            piece->transform().setParent(&box, false);
            piece->transform().setParent(&shelf, false);
            return;
        }
    }
}

GameObject* PieceShelf::take(Transform& shelf, Transform& parent, const ObjectTemplate& make) {
    for (const Ref<GameObject>& spare : pieces_) {
        GameObject* piece = spare.get();
        if (!piece || piece->transform().parent() != &shelf) continue;
        // Local values kept: the piece sits on the box exactly as a newly built one would.
        piece->transform().setParent(&parent, false);
        piece->setActive(true);
        return piece;
    }
    return make ? &instantiate(make, &parent) : nullptr;
}

void PieceShelf::putBackAll(Transform& shelf) {
    for (const Ref<GameObject>& spare : pieces_) {
        GameObject* piece = spare.get();
        if (!piece || piece->transform().parent() == &shelf) continue;
        // Hidden first, so moving it onto the inactive shelf changes nothing more.
        piece->setActive(false);
        piece->transform().setParent(&shelf, false);
    }
}

} // namespace game
