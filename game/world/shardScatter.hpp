#pragma once
// At the centre of a broken glass box's shards: when the broken glass appears it pushes every
// shard in reach outwards once and turns the shard's collider off, so the pieces fly and fall
// without catching on anything.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class ShardScatter : public Component {
  public:
    float radius = 1.f; // reach of the push, and the fall-off radius of its force
    float force = 500.f;

    void onEnable() override;
    void applyPushForce();

  private:
    bool pushed_ = false;

    HOPLINE_FIELDS(radius, force, pushed_)
};

} // namespace game
