#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace engine {
class CameraRig;
class OrbitRig;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// City areas, wind and map limits: a trigger volume on the player character. It tracks which of the
// twelve areas the player is in and, on each change, shows that area's objects, draws the wind from
// the area's range, moves the per-area props and raises the area-change signal. It also answers the
// other zones of the player's progress: money save points, hazards, map limits, far-clip zones,
// vehicle-script zones, transitions, the duel pre-load zone, horn triggers, water and sand.
class Save : public engine::Behaviour {
public:
    static inline int playerArea = 0;   // city area 1..12 entered last, 0 before the first
    static inline int arena = 0;        // area-change signal: N for 0.4 s, then -1 for 0.2 s, then 0
    static inline int caiu = 0;         // 1 the player touched a hazard on foot
    static inline int naAgua = 0;       // 1 inside water
    static inline int naAreia = 0;      // 1 on sand
    static inline bool x1Load = false;  // the duel area is live

    // The wind range of area 1..12 in degrees, both ends possible (0 for other numbers).
    static float windMin(int area);
    static float windMax(int area);

    // Scene references (any may be left null; lists are used from index 1 where the areas are).
    std::vector<engine::GameObject*> areaGo;       // [1..12] the area objects
    std::vector<engine::Transform*> localVento;    // [0] the wind object, [1..12] its spot per area
    std::vector<engine::Transform*> barraca;       // [0] the stall, [1..12] its place per area
    std::vector<engine::Transform*> bkResp;        // [0] the bicycle respawn point, [1..12] per area
    std::vector<engine::Transform*> ljInt;         // [0] the shop interior, [2], [3] its places
    engine::Template colPref;                      // created at bot[1..5] after each area change
    std::vector<engine::Transform*> bot;
    std::vector<engine::GameObject*> transiGo;     // [1..12] shown inside "Ts01".."Ts12"
    std::vector<engine::Transform*> lmtT;          // [1..4] the map limits' return points
    std::vector<engine::Transform*> euT;           // [0] player, [1] bicycle, [2] car
    engine::Template fx;                           // the map-limit pop-up
    engine::ui::RectTransform* tgtFx = nullptr;    // where the pop-up is placed
    engine::OrbitRig* fLook = nullptr;             // the on-foot orbit camera
    std::vector<engine::CameraRig*> cam;           // [1], [2] follow the orbit camera's far clip
    std::vector<engine::Component*> mono;          // [1] dressing room, [2] bicycle, [3] car driving
    std::vector<engine::GameObject*> extraPack;    // [0] the dressing room panel
    engine::GameObject* txt = nullptr;             // the saving indicator
    engine::ui::Text* saveTxt = nullptr;           // its text

    // Buttons.
    void SaveStart();
    void Personaliza();

    int lmtNow() const { return lmt; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    void areaChange(int n);
    void moneySave();
    void mapLimit(int k);
    void farClip(float f);
    engine::Sequence Desliga();
    engine::Sequence AreaSteps(int gen);
    engine::Sequence HideSaving();
    engine::Sequence FechaRoupa();
    engine::Sequence LmtBack();
    engine::Sequence FarClipCopy();

    int lmt = 0;
    // Each area change numbers its pending steps; a newer change makes the older ones stand down,
    // so its own signal runs its full N, -1, 0 course.
    int areaGen_ = 0;
};
