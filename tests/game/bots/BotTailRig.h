#pragma once
// A stand-alone bot kite tail for the tail and catch tests: the bot's kite (a plain object that the
// test moves) with the tail root and the ten tail targets hanging below it, the ten tail points under
// a holder with its kinematic body, BotRabi and the four tail colliders, the flyer, the tangle point
// and, for a city bot, the caught clone and a stand-in for the player's line: twenty points along +x
// from the hand at the origin's height 50, each with a trigger box under one kinematic body.
// Effect copies are recorded by kind. Nothing of the city around it.
#include <array>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/tail/BotRabi.h"

struct BotTailRig {
    static constexpr float kDrop = 0.5f;  // tail root below the kite, and one tail segment
    static constexpr float kLineY = 50;   // the player's line stand-in lies at this height along +x
    static constexpr float kLineStep = 2;  // one line point to the next

    TestWorld& w;
    int id;
    engine::GameObject* kite = nullptr;
    engine::GameObject* flyer = nullptr;
    engine::GameObject* holder = nullptr;
    BotRabi* r = nullptr;
    engine::Transform* pivoEmbol = nullptr;
    engine::MaterialRef fita, kiteMat, cloneMat;
    std::array<engine::SphereCollider*, 4> cols{};
    std::vector<std::string> effects;  // names of the effect copies, in creation order

    // The tail of bot `botId`, its kite at `kitePos`, the tail hanging straight down at rest. The bot's
    // kite flies (deda 1). Call w.awake() (or steps) afterwards.
    BotTailRig(TestWorld& world, int botId, engine::Vector3 kitePos = {10, 60, 5})
        : w(world), id(botId) {
        const std::string n = bots::settings(id).tag;
        const bool duel = bots::settings(id).isDuel();
        kite = &w.create(n + "Pipa");
        kite->transform().setPosition(kitePos);
        flyer = &w.create(n + "Bot");
        flyer->transform().setPosition({-30, 21, 40});
        holder = &w.create(n + "Rabi");
        holder->addComponent<engine::Rigidbody>().setIsKinematic(true);
        r = &holder->addComponent<BotRabi>(id);
        r->bot = &flyer->transform();
        r->pipOri = kite;
        auto& piv = w.create("PivoEmbol");
        piv.transform().setPosition({40, 70, 5});
        pivoEmbol = &piv.transform();
        r->pivoEmbol = pivoEmbol;

        r->rab[0] = &pointOn(n + "Root", kite, {0, -kDrop, 0});
        for (int k = 0; k < 10; ++k)
            r->fim[k] = &pointOn(n + "Tgt" + std::to_string(k), kite, {0, -kDrop * static_cast<float>(k + 2), 0});
        const engine::Quaternion up = engine::Quaternion::LookRotation(engine::Vector3::up());
        for (int k = 1; k <= 10; ++k) {
            auto& p = w.create(n + "Point" + std::to_string(k), holder);
            p.transform().setPositionAndRotation(r->fim[k - 1]->position(), up);
            r->rab[k] = &p.transform();
        }
        for (int i = 0; i < 4; ++i) {
            auto& c = r->rab[2 * (i + 1)]->gameObject().addComponent<engine::SphereCollider>();
            c.setIsTrigger(true);
            c.setRadius(0.45f);
            cols[i] = &c;
        }
        auto& ribbon = w.create(n + "Ribbon", holder);
        r->linR = &ribbon.addComponent<engine::LineRenderer>();
        r->linR->setPositionCount(11);
        r->linR->setEnabled(false);
        // The look target of tail point 5 in a tangle (the clone's, for a city bot).
        auto& look = w.create(n + "Look");
        look.transform().setPosition(kitePos + engine::Vector3{0, 0, 10});
        r->fimC[11] = &look.transform();
        bb(id).deda = 1;
        if (duel) return;

        fita = engine::Material::create(n + "Fita", engine::Color::white());
        r->fita = fita;
        for (int i = 0; i < 4; ++i) r->colRabi[i] = cols[i];
        buildLine();
        buildClone(n);
    }

    // --- The player's line stand-in --------------------------------------------------------------
    engine::GameObject* line = nullptr;
    std::array<engine::BoxCollider*, 20> box{};
    engine::Vector3 linePoint(int k) const { return {kLineStep * static_cast<float>(k), kLineY, 0}; }

    void buildLine() {
        line = &w.create("PlayerLine");
        line->addComponent<engine::Rigidbody>().setIsKinematic(true);
        for (int k = 0; k < 20; ++k) {
            auto& p = w.create("LinCol" + std::to_string(k), line);
            p.transform().setPosition(linePoint(k));
            auto& b = p.addComponent<engine::BoxCollider>();
            b.setIsTrigger(true);
            b.setSize({kLineStep * 0.9f, 0.4f, 0.4f});
            box[k] = &b;
            r->bc[k] = &b;
            r->linP[k] = &p;
            r->linT[k] = &p.transform();
        }
    }

    // --- The caught clone --------------------------------------------------------------------------
    engine::GameObject* clone = nullptr;
    engine::AudioSource* aud = nullptr;

    void buildClone(const std::string& n) {
        clone = &w.create(n + "CaughtClone");
        auto& pivot = w.create(n + "ClonePivo", clone);
        r->cloneAparo = clone;
        r->pivo = &pivot.transform();
        r->fimC[10] = &pointOn(n + "Fall", &pivot, {0, -1000, 0});
        r->fimC[12] = &pointOn(n + "LookTail", &pivot, {-0.3f, 1, 0});
        // The clone's look target [11] doubles as the tail's tangle look target: keep the one above.
        for (int k = 0; k < 10; ++k) {
            auto& p = w.create(n + "CloneRab" + std::to_string(k), clone);
            r->rabC[k] = &p.transform();
            if (k <= 8) r->fimC[k] = &pointOn(n + "CloneTgt" + std::to_string(k), &p, {0, 0, -kDrop});
        }
        r->pipApRot = &w.create(n + "CloneSpin", &r->rabC[0]->gameObject()).transform();
        auto& ap = w.create(bots::settings(id).caughtClone, clone);
        ap.addComponent<engine::BoxCollider>().setIsTrigger(true);
        r->apCol = &ap.transform();
        r->pontoRabi = &w.create(n + "Ponto");
        auto& rib = w.create(n + "CloneRibbon", clone);
        r->linRclone = &rib.addComponent<engine::LineRenderer>();
        r->linRclone->setPositionCount(10);
        kiteMat = engine::Material::create(n + "KiteMat", engine::Color::white());
        cloneMat = engine::Material::create(n + "CloneMat", engine::Color::white());
        r->mat = {kiteMat, cloneMat};
        const char* names[3] = {"Tear", "LandDust", "LandBits"};
        for (int i = 0; i < 3; ++i) {
            const std::string name = names[i];
            r->fx[i] = engine::Template(name, [this, name](engine::Scene& s) -> engine::GameObject& {
                effects.push_back(name);
                return s.create(name);
            });
        }
        aud = &holder->addComponent<engine::AudioSource>();
        r->aud = aud;
        r->som = {engine::AudioClip::make("Catch", 0.4f)};
        clone->setActive(false);
    }

    // --- Helpers -----------------------------------------------------------------------------------
    engine::Transform& pointOn(const std::string& name, engine::GameObject* parent, engine::Vector3 local) {
        auto& g = w.create(name, parent);
        g.transform().setLocalPosition(local);
        return g.transform();
    }
    engine::Vector3 p(int k) const { return r->rab[k]->position(); }
    engine::Vector3 c(int k) const { return r->rabC[k]->position(); }
    BotBlackboard& board() const { return bb(id); }
    // Moves the kite and its tail (targets and points) by `d` at once.
    void shiftTail(engine::Vector3 d) {
        kite->transform().setPosition(kite->transform().position() + d);
        for (int k = 1; k <= 10; ++k) r->rab[k]->setPosition(r->rab[k]->position() + d);
    }
    // Lays the hanging tail through line point k (tail point 2, with collider 0, on the line point),
    // so that the collider touches that line box at the next physics step.
    void tailThrough(int k) {
        const engine::Vector3 root = r->rab[0]->position();
        shiftTail(linePoint(k) + engine::Vector3{0, 2 * kDrop, 0} - root);
    }
    // The bot's kite comes loose with its tail through line point k.
    void looseTailThrough(int k) {
        board().deda = -1;
        tailThrough(k);
    }
};
