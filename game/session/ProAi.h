#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Renderer;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The duel challenge, on the duel opponent's character. It offers the one-against-one duel when the
// player walks up on foot, starts it on acceptance (the opponent's control takes the kite 0.8 s
// later), keeps the opponent parked at its waiting spot outside a duel, and dresses it in the look of
// a challenged city bot while the duel runs. The referee (X1arena) runs the duel itself.
class ProAi : public engine::Behaviour {
public:
    static inline int x1 = 0;  // 1 while the duel opponent duels

    // Scene references.
    std::vector<engine::GameObject*> x1Diag;       // [0] the challenge dialog; further entries are the
                                                   // other accept dialogs (a city bot's), hidden alike
    std::vector<engine::GameObject*> proPack;      // [0] shown once a spawn zone was entered, [1] duel only
    engine::Renderer* botRend = nullptr;           // the opponent's body renderer
    engine::Component* anim = nullptr;             // its animator
    std::vector<engine::ui::Image*> img;           // [0] the dialog image that alternates sprites
    std::vector<engine::ui::Sprite> spt;           // [0], [1] its two sprites
    std::vector<engine::ui::RectTransform*> btn;   // [0] the pulsing dialog rectangle
    std::vector<engine::Transform*> proArea;       // [0] the opponent's root, [n] its spot in spawn zone n
    std::vector<engine::MaterialRef> matSkin;      // the opponent's look materials; [0] carries the body texture
    // b01Skin .. b10Skin: the look materials of city bot n's flyer at [n], in matSkin's order.
    std::array<std::vector<engine::MaterialRef>, 11> bSkin{};
    std::vector<std::string> pele;                 // [0] body texture without shirts, [1] with them
    std::vector<engine::GameObject*> camisa;       // [0..2] the shirt objects
    std::vector<engine::Transform*> trigMovel;     // [0] "TrigMovel", [1] its spot while the duel closes

    // Buttons.
    void FechaDiag();
    void Gox1();
    void Nox1();

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    engine::Sequence PosGo();
    void idle(float dt);
    void wearLook(int botId);
};
