#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/bots/BotRoster.h"

namespace engine {
class Renderer;
class TrailRenderer;
}  // namespace engine

// The control of one opponent kite (B01eixo .. B10eixo, Proeixo: one class, parameterised by bot id).
// Each physics step it flies the bot's kite on the same rod model as the player's kite, picks a bot
// action, attacks the player's kite when its permission allows, keeps the kite in the sky with its
// safety rules and carries the action out on the rod (the rod moves live in BotRodMoves.cpp). It
// shares its state with the other roles of its bot only through the bot's blackboard record.
class BotEixo : public engine::Behaviour {
public:
    explicit BotEixo(int botId);
    std::string className() const override { return name_; }

    // Scene references.
    engine::Transform* eixoA = nullptr;   // rod pivot at the flyer's hand (its parent must be unrotated)
    engine::Transform* eixoZ = nullptr;   // rod end, the pivot's child; local z is the line length
    engine::Transform* bot = nullptr;     // the flyer's root
    std::array<engine::Transform*, 13> arenaTgt{};  // the flyer's place per city area (1..12)
    engine::Transform* guiaDir = nullptr; // the aim guide (carries BotGuia)
    engine::Transform* seta = nullptr;    // the aim arrow
    engine::Transform* euPip = nullptr;   // the player's kite
    engine::Transform* embP = nullptr;    // where the escape rule measures from
    engine::Renderer* botRend = nullptr;  // the flyer's renderer: its visibility gates shadows, animator, reel
    std::array<engine::Renderer*, 5> sombra{};  // city bots: renderers whose shadows follow visibility
    engine::Animator* botAnim = nullptr;  // flyer, integer "PipAct"
    engine::Animator* pipAnim = nullptr;  // kite, integer "Act"
    engine::GameObject* carrGo = nullptr; // the reel in the hand
    engine::Transform* carrT = nullptr;
    std::array<engine::Transform*, 2> carrMao{};  // 0 while letting out or reeling in, 1 otherwise
    engine::Transform* carrGir = nullptr; // the reel's spinning part
    engine::Transform* baseLin = nullptr; // the line base at the hand
    std::array<engine::Transform*, 3> dedo{};     // finger points 1 and 2
    std::vector<int> actVai, actVem;      // action codes re-rolled at short and at long lines
    engine::Component* bot06 = nullptr;   // bot 1 only: woken during the area-change signal
    engine::Component* bot08 = nullptr;
    engine::Component* bot10 = nullptr;
    engine::GameObject* pipOri = nullptr; // bots 6, 8, 10: their kite object, hidden at stand-down
    engine::TrailRenderer* trilho = nullptr;  // duel opponent: the super attack's trail

    // The action re-roll by line length.
    void ActPack01();
    // A dive or a post-pull spin at random; scene events only. Bot 1 has none (does nothing).
    void ActPack02();

    int botId() const { return id_; }
    const BotSettings& settings() const { return *s_; }

    // Read-only views of the private step state (scene dump and tests).
    bool ataque() const { return ataque_; }
    float distAtack() const { return distAtack_; }
    float randT() const { return randT_; }
    float ventY() const { return ventY_; }
    int estab() const { return estab_; }
    float veloP() const { return veloP_; }
    int angCol() const { return angCol_; }
    float tempPp() const { return tempPp_; }
    float desbTime() const { return desbTime_; }
    int desbDir() const { return desbDir_; }

    static constexpr std::uint32_t kPipAct = engine::Animator::hash("PipAct");
    static constexpr std::uint32_t kAct = engine::Animator::hash("Act");

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    // The stages of the control step.
    void restPose();
    bool standDownGate(float dt);  // bots 6, 8, 10; false when the step ends here
    void tangleReelIn(float dt);
    void sense(float dt);
    void turnFlyer(float dt);
    void attackMoves(float dt);
    void safetyRules();
    void trailFade(float dt);
    void setAnim(int pipAct, int act);
    // Rod moves (BotRodMoves.cpp).
    void stabiliser(float dt);
    void actionMoves(float dt);
    bool reelSpins() const;

    int id_;
    const BotSettings* s_;
    std::string name_;

    bool ataque_ = false;
    float distAtack_ = 0;
    float linJard_ = 0;
    float rotX_ = 0, rotY_ = 0, rotZ_ = 0;
    float ventY_ = 0;
    float randT_ = 0;
    // Rod move state (see BotRodMoves.cpp); none of it is reset by a rest pose, tangle or respawn.
    int estab_ = 0;
    float veloP_ = 0;
    float giroZ_ = 0;
    int angCol_ = 1;
    float tempPp_ = 0;
    float desbTime_ = 0;
    int desbDir_ = 0;
};
