#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/shared/ColourButtons.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The player's kite tail: a ribbon of 19 points hanging from the kite. It has no physics: each point
// chases an anchor carried by the point before it (faster while the player pulls), and the ribbon is
// drawn through the points. The even points 6..18 carry the colliders that bot lines cut; a pair of
// points beyond the chosen length folds onto the last point within it and its collider goes off.
// All work runs in the physics step and stops while the game is paused; the buttons work any time.
class Rabi : public engine::Behaviour {
public:
    static inline int onOff = 0;  // the tail shown 1, hidden 0
    static inline int peixe = 0;  // optional tails shown 1, hidden 0
    static inline int sess = 0;   // tail length in points, even, 4..18

    static constexpr int kPoints = 19;  // the root [0] and the tail points 1..18

    // Scene references.
    std::vector<engine::Transform*> rab;  // [0] the tail root on the kite, [1]..[18] the points
    std::vector<engine::Transform*> fim;  // [k]: the anchor point k + 1 chases (k = 0..17)
    engine::LineRenderer* linR = nullptr;  // the ribbon, 19 positions
    engine::MaterialRef fita;              // the ribbon material
    std::vector<engine::Color> cor;        // [1]..[12] the colour buttons' colours
    std::vector<engine::ui::Image*> img;   // [0]..[8] the ribbon swatches of the kite inventory
    std::vector<engine::GameObject*> packFita;  // [8], [10], .., [18] length indicator pieces
    std::vector<engine::Collider*> rabiCol;     // [6], [8], .., [18] the tail colliders
    engine::ui::Text* raiaStats = nullptr;      // the optional-tail button's label

    // Length buttons: each toggles between its length and two points less.
    void Sess08();
    void Sess10();
    void Sess12();
    void Sess14();
    void Sess16();
    void Sess18();
    // Colour buttons: the ribbon takes cor[n].
    COLOUR_BUTTONS(Rabi, colour);
    // The optional-tail switch.
    void RaiaRabi();
    // Parks the points in a column below the ground.
    void RabiRepo();

    void awake() override;
    void fixedUpdate() override;

    // The ribbon's texture scale along its length for a tail length (0 for a length that has none).
    static float textureScaleFor(int length);

private:
    void sessToggle(int n);
    void colour(int n);
    void chase(float dt);
    void applyLength();
    void park(float z, bool keepAnchorZ);
};
