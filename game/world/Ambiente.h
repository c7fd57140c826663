#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Light;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The city's seven skies. Each sets the sky, the sun's direction, colour and intensity, the fog colour,
// the flat ambient grey and a second sun-direction transform, and shows its number on the sky label
// and its picture on the sky button. A city scene starts on a random sky of the first six (the seventh,
// the low evening sun, is reached only with the buttons); the buttons step to the next or previous
// sky, cycling through all seven, and re-apply the current one. A change shows 0.1 s after the press
// and the ambient light follows 0.1 s later.
class Ambiente : public engine::Behaviour {
public:
    static constexpr int kSkies = 7;

    // Scene references, per sky at [1..7] ([0] unused).
    std::array<engine::SkyboxRef, kSkies + 1> ceu{};    // the sky drawn
    engine::Transform* sol = nullptr;                    // the sun, turned by the sky
    engine::Light* luz = nullptr;                        // the sun light
    std::array<engine::Color, kSkies + 1> corLuz{};      // its colour
    std::array<engine::Color, kSkies + 1> fogCor{};      // the fog colour
    engine::Transform* dirSol = nullptr;                 // the second sun direction, a heading only
    engine::ui::Image* img = nullptr;                    // the sky button
    std::array<engine::ui::Sprite, kSkies + 1> spt{};    // its picture
    engine::ui::Text* txt = nullptr;                     // the sky label

    // Buttons.
    void CeuVai();      // next sky
    void CeuVem();      // previous sky
    void RefreshSky();  // the current one again

    int sky() const { return mySky; }  // the current sky, 1..7

    void awake() override;
    void describe(std::string& out) const override;

private:
    void RandomCeu();
    engine::Sequence CheckCeu();

    int mySky = 0;
    float fCor = 0;  // the ambient grey of the current sky
    float yRot = 0;  // its heading for dirSol
};
