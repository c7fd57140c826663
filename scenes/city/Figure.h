#pragma once
// The people of the city: one jointed low-poly figure (head, hair, torso, pelvis, upper and lower
// arms with hands, thighs, shins and shoes) for the avatar, the bot flyers, the duel opponent and
// the pedestrians, and the component that poses it from what its owner is doing.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace scenes::city {

// The materials of a figure, shared by its parts so that recolouring one recolours the figure:
// skin (head, forearms, hands), hair, shirt (torso, upper arms), trousers (pelvis, legs), shoes.
struct FigureLook {
    engine::MaterialRef skin, hair, shirt, trousers, shoes;
};

// Sizes of a figure of height h (feet to crown) in its parent's units, for pieces worn over it.
struct FigureDims {
    float h;
    float hipY() const { return 0.53f * h; }
    float torsoH() const { return 0.30f * h; }
    float torsoW() const { return 0.25f * h; }
    float torsoD() const { return 0.13f * h; }
    float headD() const { return 0.14f * h; }
    float neckY() const { return 0.33f * h; }       // head pivot above the hips
    float shoulderX() const { return 0.155f * h; }
    float shoulderY() const { return 0.29f * h; }   // above the hips
    float upperArm() const { return 0.18f * h; }
    float foreArm() const { return 0.17f * h; }
    float limbW() const { return 0.065f * h; }
    float legX() const { return 0.065f * h; }
    float thigh() const { return 0.255f * h; }
    float shin() const { return 0.245f * h; }
    float legW() const { return 0.085f * h; }
};

// The joints (each a pivot whose local rotation poses what hangs from it) and the parts.
struct Figure {
    engine::GameObject* root = nullptr;  // at the feet, facing +z
    FigureDims dims{1};
    engine::Transform* hips = nullptr;
    engine::Transform* chest = nullptr;
    engine::Transform* head = nullptr;
    std::array<engine::Transform*, 2> shoulder{};  // 0 left, 1 right
    std::array<engine::Transform*, 2> elbow{};
    std::array<engine::Transform*, 2> hip{};
    std::array<engine::Transform*, 2> knee{};
    // The named parts: "<prefix>Body" the torso, "<prefix>Head", "<prefix>Hair", "<prefix>Legs" the
    // pelvis; every part's renderer is in `parts`.
    engine::Renderer* body = nullptr;
    engine::Renderer* headPart = nullptr;
    engine::Renderer* hair = nullptr;
    engine::Renderer* legs = nullptr;
    std::vector<engine::Renderer*> parts;
};

// Builds a standing figure under `parent` (feet at the parent's origin) of height h.
Figure buildFigure(engine::Scene& s, const std::string& prefix, engine::GameObject* parent, float h,
                   const FigureLook& look);

// A look of plain colours (each part gets a material of its own name).
FigureLook figureLook(const std::string& prefix, const engine::Color& skin, const engine::Color& hair,
                      const engine::Color& shirt, const engine::Color& trousers, const engine::Color& shoes);

// Poses a figure each frame: standing, walking or running by how fast it moves (or by its
// animator's speed), holding a kite line up while its animator says it flies one, seated on a
// vehicle, flailing while it falls or lies as a ragdoll.
class FigurePose : public engine::Behaviour {
public:
    std::string className() const override { return "FigurePose"; }

    Figure figure;
    engine::Animator* anim = nullptr;  // optional: "Speed", "Grounded", "PipAct", "BkAct"
    bool player = false;               // the avatar: also the player mode and the ragdoll switch
    // Pieces that show while another does (long trousers' shins follow their thighs).
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> follow;

    void lateUpdate() override;

private:
    float phase_ = 0;
    float gait_ = 0;     // 0 still .. 1 walking .. 2 running, eased
    float kite_ = 0;     // 0 .. 1 arms up on the line
    float ride_ = 0;
    float fall_ = 0;
    engine::Vector3 last_{};
    bool haveLast_ = false;
};

}  // namespace scenes::city
