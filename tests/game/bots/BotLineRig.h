#pragma once
// A stand-alone bot line for the bot line tests: an unrotated hand mount with the rod (pivot and
// end), the line object with its kinematic body and BotLin, the 25 chain points with their segment
// triggers (BotCol, tagged with the bot's line tag), the renderers, the cut points and a debris
// template that records its copies. Nothing of the city around it; the line lies along the rod's yaw
// in the horizontal plane at the hand's height.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/line/BotCol.h"
#include "game/bots/line/BotLin.h"

// One frame of `dt` seconds of game time, also above the engine's cap on a real frame (1/3 s): a
// quarter-second real frame at the time scale that makes it dt (exact for dt a multiple of 1/4 s).
inline void gameFrames(TestWorld& w, int n, float dt) {
    engine::Time::setTimeScale(dt / 0.25f);
    w.frames(n, 0.25f);
    engine::Time::setTimeScale(1);
}

struct BotLineRig {
    TestWorld& w;
    int id;
    engine::Vector3 hand;
    float yaw;
    engine::Transform* pivot = nullptr;
    engine::Transform* end = nullptr;
    engine::GameObject* lineGo = nullptr;
    BotLin* lin = nullptr;
    std::array<BotCol*, 25> seg{};
    engine::MaterialRef mat;
    std::vector<engine::GameObject*> debris;  // copies of the debris template, in creation order
    std::array<engine::Transform*, BotCol::kTailPoints> tailPoints{};

    // A line of bot `botId` from `handPos`, turned `yawDeg` about the vertical, `length` long. The bot's
    // control is active and its kite flying; call w.awake() (or frames) afterwards.
    BotLineRig(TestWorld& world, int botId, engine::Vector3 handPos = {0, 40, 0}, float yawDeg = 0, float length = 24)
        : w(world), id(botId), hand(handPos), yaw(yawDeg) {
        const std::string n = bots::settings(id).tag;
        auto& mount = w.create(n + "Mount");
        mount.transform().setPosition(hand);
        auto& pv = w.create(n + "Pivot", &mount);
        pv.transform().setLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
        pivot = &pv.transform();
        auto& en = w.create(n + "End", &pv);
        en.transform().setLocalPosition({0, 0, length});
        end = &en.transform();

        lineGo = &w.create(n + "Line");
        lineGo->transform().setPosition(hand);
        lineGo->addComponent<engine::Rigidbody>().setIsKinematic(true);
        lin = &lineGo->addComponent<BotLin>(id);
        auto& linT = w.create(n + "LinT", lineGo);
        auto& cols = w.create(n + "Cols", &linT);
        lin->linT = &linT.transform();
        lin->cols = &cols;
        lin->eixoIni = pivot;
        lin->eixoFim = end;
        mat = engine::Material::create(n + "LineMat", {0.5f, 0.5f, 0.5f, 1});
        lin->mat = mat;
        lin->corOri = {0.9f, 0.2f, 0.1f, 1};
        lin->corFade = {0.1f, 0.1f, 0.1f, 0};
        lin->linR = &lineGo->addComponent<engine::LineRenderer>();
        lin->linR->setPositionCount(25);
        lin->linR->setMaterial(mat);
        lin->linCutA = &w.create(n + "CutA").addComponent<engine::LineRenderer>();
        lin->linCutA->setPositionCount(5);
        lin->linCutA->setEnabled(false);
        lin->linCutB = &w.create(n + "CutB").addComponent<engine::LineRenderer>();
        lin->linCutB->setPositionCount(6);
        lin->linCutB->setEnabled(false);
        auto& pack = w.create(n + "CutPack");
        lin->cutPack = &pack.transform();
        for (int i = 0; i < 12; ++i)
            lin->cutP[i] = &w.create(n + "CutP" + std::to_string(i), i == 10 ? &en : &pack).transform();
        lin->cutP[11]->setPosition({0, 0, 0});

        // The player's tail points: distinct places far from the line.
        for (int k = 0; k < BotCol::kTailPoints; ++k) {
            auto& p = w.create(n + "TailPoint" + std::to_string(k));
            p.transform().setPosition({500, 100 + static_cast<float>(k), 0});
            tailPoints[k] = &p.transform();
        }
        const engine::Template fx("Debris", [this](engine::Scene& s) -> engine::GameObject& {
            auto& g = s.create("Debris");
            debris.push_back(&g);
            return g;
        });
        for (int k = 0; k < 25; ++k) {
            auto& p = w.create(n + "Seg" + std::to_string(k), &cols);
            p.setTag(bots::settings(id).tag);
            p.transform().setLocalPosition({0, 0, static_cast<float>(k) / 24.0f});
            auto& box = p.addComponent<engine::BoxCollider>();
            box.setIsTrigger(true);
            box.setSize({0.2f, 0.2f, 1 / 24.0f});
            auto& bc = p.addComponent<BotCol>(id);
            bc.linT = lin->linT;
            bc.pipT = end;
            bc.cutP = lin->cutP;
            bc.rabiPos = tailPoints;
            bc.fx = {fx};
            lin->col[k] = &p.transform();
            seg[k] = &bc;
        }
        BotBlackboard& b = bb(id);
        b.ativo = 1;
        b.deda = 1;
        b.distLin = 4;  // the zero sag row: the line stays straight, contacts are where we put them
    }

    BotBlackboard& board() const { return bb(id); }
    // World position at distance z along the line.
    engine::Vector3 along(float z) const {
        const float r = yaw * 3.14159265f / 180.0f;
        return hand + engine::Vector3{std::sin(r) * z, 0, std::cos(r) * z};
    }
    engine::Transform& cut(int i) const { return *lin->cutP[i]; }
    engine::Transform& chain(int k) const { return *lin->col[k]; }
    // The player's tail collider bound at index k of every segment's myRabi.
    void bindTailCollider(int k, engine::Collider* c) {
        for (BotCol* s : seg) s->myRabi[k] = c;
    }
};
