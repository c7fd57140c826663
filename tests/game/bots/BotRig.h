#pragma once
// A small bot rig for the bot control tests: an unrotated hand mount with the rod, a flyer, the
// player's kite and the bot's control, built in a TestWorld and driven through its physics steps.
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/bots/control/BotEixo.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"

struct BotRig {
    TestWorld& w;
    int id;
    engine::GameObject& mount;
    engine::GameObject& pivot;
    engine::GameObject& end;
    engine::GameObject& flyer;
    engine::GameObject& playerKite;
    engine::GameObject& reel;
    engine::GameObject& finger1;
    engine::GameObject& finger2;
    engine::GameObject& base;
    BotEixo& ctl;

    BotRig(TestWorld& world, int botId)
        : w(world),
          id(botId),
          mount(w.create("Mount")),
          pivot(w.create("Pivot", &mount)),
          end(w.create("End", &pivot)),
          flyer(w.create("Flyer")),
          playerKite(w.create("PlayerKite")),
          reel(w.create("Reel", &flyer)),
          finger1(w.create("Finger1", &flyer)),
          finger2(w.create("Finger2", &flyer)),
          base(w.create("Base")),
          ctl(w.create("Ctl").addComponent<BotEixo>(botId)) {
        mount.transform().setPosition({0, 22, 0});
        flyer.transform().setPosition({0, 21, 0});
        finger1.transform().setLocalPosition({0.2f, 1.2f, 0.3f});
        finger2.transform().setLocalPosition({-0.2f, 1.2f, 0.3f});
        playerKite.transform().setPosition({0, 500, 0});  // far away: no attack
        ctl.eixoA = &pivot.transform();
        ctl.eixoZ = &end.transform();
        ctl.bot = &flyer.transform();
        ctl.euPip = &playerKite.transform();
        ctl.embP = &playerKite.transform();
        ctl.carrGo = &reel;
        ctl.baseLin = &base.transform();
        ctl.dedo = {nullptr, &finger1.transform(), &finger2.transform()};
        ctl.actVai = {4};
        ctl.actVem = {5};
        MovPlayer::movAct = 1;  // kite mode, so the gated bots fly too
        w.awake();
    }

    // The rod at a world rotation and line length, as the step will read it.
    void rod(float x, float y, float z, float length) {
        pivot.transform().setRotation(engine::Quaternion::Euler(x, y, z));
        end.transform().setLocalPosition({0, 0, length});
    }
    engine::Vector3 kite() const { return end.transform().position(); }
    float length() const { return end.transform().localPosition().z; }
    engine::Vector3 euler() const { return pivot.transform().localEulerAngles(); }
    BotBlackboard& board() const { return bb(id); }

    // Puts the player's kite `d` away from the bot's kite, sideways, with a line of `playerLine`.
    void playerAt(float d, float playerLine) {
        playerKite.transform().setPosition(kite() + engine::Vector3{d, 0, 0});
        Eixo::dist = playerLine;
    }
    // Everything an attack needs, on a rod that no safety rule touches.
    void readyToAttack(float d) {
        rod(330, 0, 0, 60);
        playerAt(d, bots::settings(id).attackThreshold + 5);
        board().decide = 2;
    }
};
