#pragma once
// A settings-window toggle for one of the player's comfort settings (vibration, less motion,
// larger text). Its face shows the setting: the button's colour while on, muted and struck
// through while off, as the sound toggle does.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace game {

enum class ComfortSetting : uint8_t { vibration, lessMotion, largerText };

class ComfortToggle : public Component {
  public:
    ComfortSetting setting = ComfortSetting::vibration;
    Ref<Image> face;
    glm::vec4 faceOn{1.f};
    glm::vec4 faceOff{1.f};
    Ref<GameObject> offMark; // shown only while the setting is off

    static bool isOn(ComfortSetting setting);
    static void set(ComfortSetting setting, bool on);

    void awake() override;
    void toggle();

  private:
    void show();

    HOPLINE_FIELDS(setting, face, faceOn, faceOff, offMark)
};

} // namespace game
