#pragma once
// A scene as text, for review: one line per object in hierarchy order (its path, tag, layer and
// whether it is active), then one line per component and under it one line per Ref field (in
// declaration order) naming the object it points at; for a class that lists its members
// (HOPLINE_FIELDS, fields.hpp) each of those lines carries the field's name, and after them come
// the plain values that differ from a default-built object's and, per Event, whom it calls.
// Nothing in it depends on addresses or on the order objects were issued slots, so the same
// scene built the same way always prints the same text.
//
//   Canvas/PauseButton  tag Untagged, layer 5, active
//     RectTransform
//     Button (disabled)
//       targetGraphic -> Canvas/PauseButton (Image)
//       -> none
//       dots -> [Canvas/Dot 1, Canvas/Dot 2]
//       interactable = false
//       onClick => Game Manager (RunManager).pauseClicked
//       onClick => Game Manager (SoundEffectGate) (a function)
//
// A reference to a component prints its object's path and the component's class; one to an
// object that has gone (or was never set) prints "none"; a RefList prints its targets in brackets;
// a Ref the class does not list prints without a name. An Event's handler prints its owner and the
// method's name where it was added by name (`onClick.add<&RunManager::pauseClicked>(&manager)`).

#include <string>
#include <vector>

namespace platform {

class GameObject;

std::string sceneOutline(const std::vector<GameObject*>& roots);

// Called before the scene is built: from then on the first default-built object of each class
// keeps its values, so the outline prints only the values a scene changed.
void keepDefaultsForOutline();

} // namespace platform
