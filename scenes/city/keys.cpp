// The keyboard: the bindings on the HUD (dive, drive, the speed label, leaving the overview) and the
// keyboard walking on the avatar, which the bindings let run on foot only.
#include "engine/character/KeyboardWalk.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/PcJoy.h"
#include "game/frontend/UiVirtJoyMove.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

void buildKeys(City& c) {
    engine::Scene& s = c.scene;
    if (!c.hud) return;
    auto& keys = c.hud->addComponent<PcJoy>();
    keys.inp = c.mov ? c.mov->inp : nullptr;
    keys.joyPip = c.eixo ? c.eixo->joyDesb : nullptr;

    // The key-walk indicator: a second knob on the move stick, shown instead of the real one while the
    // keys walk; PcJoy puts it at 80 canvas units per unit of the walking value. It never takes a press.
    if (engine::GameObject* knob = s.findByName("MoveKnob")) {
        engine::GameObject* base = knob->parent();
        engine::ui::Image& keyKnob =
            image(s, "KeyWalkKnob", base, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color{1, 0.85f, 0.3f, 0.9f}, "StickKnob");
        keyKnob.setRaycastTarget(false);
        keyKnob.gameObject().setActive(false);
        keys.handG = {knob, &keyKnob.gameObject()};
        keys.handT = {knob->getComponent<engine::ui::RectTransform>(), &keyKnob.rectTransform()};
        keys.moveJoy = knob->getComponentInParent<UiVirtJoyMove>();
    }

    // The speed label on the bicycle's canvas, which shows in both vehicles. The drive buttons come
    // with the vehicles; until then the keys alone clear the flags.
    if (engine::GameObject* veh = c.canv[6]) keys.hudVelo = &label(s, "SpeedLabel", veh, {0.5f, 1}, {0, -60}, {240, 56}, 40);

    // After PcJoy, so that its frame step opens or closes the gate before the walking runs.
    if (c.avatar) {
        auto& walk = c.avatar->addComponent<engine::KeyboardWalk>();
        if (c.mov) walk.input = c.mov->inp;
        keys.walk = &walk;
    }
}

}  // namespace scenes::city
