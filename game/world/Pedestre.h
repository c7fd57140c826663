#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class NavMeshAgent;
class Renderer;
}  // namespace engine

// A pedestrian: walks the shared route of 33 points on its navigation agent, one point after the
// other without end; stops inside the stop volume "ColStop" (raised over the city while the game is
// paused); falls when the player's car or bicycle runs into it fast enough or when it touches a
// hazard, and gets up 3.2 s later; takes new skin, hair and clothing colours when it is put into a
// new area; and runs its animators only while it is seen.
//
// The component sits on the pedestrian's root, which carries its trigger volume ("NpcTrig") on a
// kinematic body and the renderer `opti`: the trigger and visibility callbacks both arrive here.
class Pedestre : public engine::Behaviour {
public:
    // Scene references and settings.
    int pedTip = 0;  // 0 or 1 walk at walk01; 2 at walk02 with head, hair and layer 1; 3 at walk03
    float walk01 = 1.2f, walk02 = 1.4f, walk03 = 1.0f;
    engine::Transform* pedT = nullptr;        // the pedestrian; run-over effects appear here
    int dest = 0;                             // route point to head for next, 0..32
    engine::Transform* colDest = nullptr;     // the destination marker
    engine::BoxCollider* colBox = nullptr;    // its trigger box: touching it means arrived
    std::array<engine::Transform*, 33> pedWp{};  // the shared route points
    engine::NavMeshAgent* nav = nullptr;
    engine::Animator* anim = nullptr;         // "CloneV" 0.5 walking / 0 standing, "Action" 1 fallen
    engine::Animator* headAnim = nullptr;     // type 2's head
    engine::Renderer* opti = nullptr;         // off inside the stop volume
    engine::Collider* bodyCol = nullptr;      // the body: passable while a hazard or the car touches it
    std::array<engine::Template, 2> fx{};     // made at the pedestrian when the car knocks it down
    engine::MaterialRef pele, cabe;           // skin, hair
    std::array<engine::MaterialRef, 2> roupa{};  // clothing
    std::vector<engine::Color> corPele;       // entries 1..6 are drawn
    std::vector<engine::Color> corCabe;       // entries 1..4
    std::vector<engine::Color> corRoupa;      // entries 1..12
    engine::GameObject* pedGo = nullptr;      // the pedestrian's density group (not read)

    void NextWayP();
    void Andar();

    // Read-only views for the dump, the autoplay and tests.
    bool fallen() const;
    bool stopped() const { return inStop_; }
    int falls() const { return falls_; }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void describe(std::string& out) const override;

private:
    void knockDown();
    engine::Sequence AntiStop();
    engine::Sequence PosQueda();
    engine::Sequence TrocaSkin();

    bool offInst = false;  // the run-over effects were made for the current fall
    bool inStop_ = false;  // inside the stop volume: stands still whatever else starts it walking
    int falls_ = 0;
};
