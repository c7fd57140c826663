/*
 * Runs the challenge and the opponent's upkeep from two flags, which this class only ever raises
 * to 1. Gox1 sets Pipa::x1 at once; PosGo sets x1 and Proeixo::ativo 0.8 s later. The per-frame
 * update reads both flags: with both at 0 it idles and pulses the dialog, with Pipa::x1 at
 * anything but 1 it parks the opponent, and with both at 1 it shows and dresses it.
 */
#include "game/session/ProAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

using engine::Sequence;
using engine::Vector3;

namespace {

// Bots 1, 4 and 7 wear shirts over their body texture and give four colours; the others three.
bool wearsShirt(int botId) { return botId == 1 || botId == 4 || botId == 7; }

}  // namespace

void ProAi::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().nameTag() != Names::AuxInv) return;
    // Exactly 0 is required, so a running duel (1) and one that is closing (-1) both keep the
    // dialog from opening.
    if (MovPlayer::movAct != PlayerMode::OnFoot || Pipa::x1 != 0) return;
    slots::show(slots::at(x1Diag, 0), true);
    Menu::barOpt = false;
    engine::Time::setTimeScale(1);
}

void ProAi::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().nameTag() == Names::AuxInv) FechaDiag();
}

void ProAi::FechaDiag() { slots::show(slots::at(x1Diag, 0), false); }

void ProAi::Nox1() { slots::show(slots::at(x1Diag, 0), false); }

void ProAi::Gox1() {
    // The city bots' accept dialog calls this too and may still be up while a duel runs or closes:
    // a second acceptance then would leave the opponent flying for good or kill the new duel.
    if (Pipa::x1 != 0 || x1 != 0) return;
    // Raised before the 0.8 s wait in PosGo, so a second press in that time fails the guard above
    // although x1 is still 0.
    Pipa::x1 = 1;
    for (engine::GameObject* d : x1Diag) slots::show(d, false);
    Menu::barOpt = false;
    engine::Time::setTimeScale(1);
    startSequence(PosGo());
}

// During the wait update finds Pipa::x1 at 1 and x1 at 0 and returns before dressing.
// Proeixo::ativo can keep its 1 because update writes 0 to it only while Pipa::x1 is not 1.
Sequence ProAi::PosGo() {
    co_await engine::wait(0.8f);
    x1 = 1;
    Proeixo::ativo = 1;
}

void ProAi::update() {
    if (Menu::pause) return;
    if (Pipa::x1 == 0 && x1 == 0) idle(engine::Time::deltaTime());
    if (Pipa::x1 != 1) {
        Proeixo::ativo = 0;
        // With ExCol::proArea at 3 the root takes the position of proArea[3]. At 0 the spot is the
        // root itself, so it stays put.
        if (engine::Transform* root = slots::at(proArea, 0))
            if (engine::Transform* spot = slots::at(proArea, ExCol::proArea)) root->setPosition(spot->position());
        // Repeats on every unpaused frame of the closing. The shirt look comes back, and botX1 at
        // 0 makes wearLook leave the look alone until a bot number is set again.
        if (Pipa::x1 == -1) {
            Piso::botX1 = 0;
            if (engine::MaterialRef m = slots::value(matSkin, 0) ? matSkin[0] : nullptr)
                if (const std::string* tex = slots::value(pele, 1)) m->setMainTexture(*tex);
            for (engine::GameObject* c : camisa) slots::show(c, true);
            if (engine::Transform* t = slots::at(trigMovel, 0))
                if (engine::Transform* spot = slots::at(trigMovel, 1)) t->setPosition(spot->position());
        }
        return;
    }
    if (x1 != 1) return;  // the start delay, or the closing after the opponent stood down
    slots::show(slots::at(proPack, 0), true);
    slots::show(slots::at(proPack, 1), true);
    wearLook(Piso::botX1);
}

void ProAi::idle(float dt) {
    slots::show(slots::at(proPack, 1), false);
    Proeixo::ativo = 0;
    if (engine::Transform* t = slots::at(trigMovel, 0)) t->setPosition(Vector3{128, 0, 0});
    if (ExCol::proArea == 0) slots::show(slots::at(proPack, 0), false);
    // Off screen the opponent's animation is not worth its cost.
    if (anim && botRend) anim->setEnabled(botRend->isVisible());

    engine::GameObject* dialog = slots::at(x1Diag, 0);
    engine::ui::Image* image = slots::at(img, 0);
    engine::ui::RectTransform* pulse = slots::at(btn, 0);
    const engine::ui::Sprite* a = slots::value(spt, 0);
    const engine::ui::Sprite* b = slots::value(spt, 1);
    if (!slots::shown(dialog) || !image || !pulse || !a || !b) return;
    auto easeScale = [&](float target) {
        const Vector3 s = pulse->localScale();
        pulse->setLocalScale(Vector3{engine::easeToward(s.x, target, 4, dt), engine::easeToward(s.y, target, 4, dt), 0});
    };
    // The current sprite doubles as the direction: the first shrinks the rectangle towards 0.8,
    // the second grows it towards 1. The swaps at 0.85 and 0.95 do not wait for the eased value to
    // arrive. At 0.84 the second sprite goes in and growth starts in the same frame through the
    // next test.
    if (image->sprite() == *a) {
        easeScale(0.8f);
        if (pulse->localScale().x < 0.85f) image->setSprite(*b);
    }
    if (image->sprite() == *b) {
        easeScale(1);
        if (pulse->localScale().x > 0.95f) image->setSprite(*a);
    }
}

void ProAi::wearLook(int botId) {
    if (botId < 1 || botId > 10) return;  // the opponent challenged directly keeps its own look
    const auto& look = bSkin[static_cast<std::size_t>(botId)];
    const bool shirt = wearsShirt(botId);
    if (engine::MaterialRef m = slots::value(matSkin, 0) ? matSkin[0] : nullptr)
        if (const std::string* tex = slots::value(pele, shirt ? 1 : 0)) m->setMainTexture(*tex);
    for (engine::GameObject* c : camisa) slots::show(c, shirt);
    // Bot 4 copies colours 0 to 3; bot 5 copies 0 to 2 and leaves matSkin[3] as it was. Just the
    // colour is copied, so the bot's own materials are not changed.
    const int colours = shirt ? 4 : 3;
    for (int k = 0; k < colours; ++k) {
        const engine::MaterialRef* to = slots::value(matSkin, k);
        const engine::MaterialRef* from = slots::value(look, k);
        if (to && from && *to && *from) (*to)->setColor((*from)->color());
    }
}

void ProAi::describe(std::string& out) const { out += "[x1=" + std::to_string(x1) + "]"; }
