#pragma once
// A scene as text, for review: one line per object in hierarchy order (its path, tag, layer and
// whether it is active), then one line per component and under it one line per Ref field (in
// declaration order) naming the object it points at.
// Nothing in it depends on addresses or on the order objects were issued slots, so the same
// scene built the same way always prints the same text.
//
//   Canvas/PauseButton  tag Untagged, layer 5, active
//     RectTransform
//     Button (disabled)
//       -> Canvas/Pause Menu (pauseMenu)
//       -> none
//       -> [Canvas/Dot 1, Canvas/Dot 2]
//
// A reference to a component prints its object's path and the component's class; one to an
// object that has gone (or was never set) prints "none"; a RefList prints its targets in brackets.

#include <string>
#include <vector>

namespace platform {

class GameObject;

std::string sceneOutline(const std::vector<GameObject*>& roots);

} // namespace platform
