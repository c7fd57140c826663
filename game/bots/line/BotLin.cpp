#include "game/bots/line/BotLin.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/shared/LineStrength.h"
#include "game/shared/Names.h"

namespace {

// A line shorter than this never loses to scenery: the kite is still at the flyer's hand, where the
// line brushes the pavement and walls around the flyer.
constexpr float kSceneryLength = 8;
// The city overview and the respawn wait (player modes 10 and 11) leave the bots' lines alone.
constexpr int kLastPlayingMode = 9;
constexpr float kWearDelay = 0.4f;
constexpr int kWear = 10;
constexpr float kCutSeconds = 5;

bool isScenery(const engine::Tag& t) { return t == Tags::Concreto || t == Tags::Cenario; }

}  // namespace

BotLin::BotLin(int botId) : id_(botId), s_(&bots::settings(botId)) {
    char buf[16];
    name_ = bots::roleClassName(id_, "lin", buf);
}

bool BotLin::seedWorking(const Working& w) {
    if (!s_->isDuel()) return false;
    w_ = w;
    return true;
}

bool BotLin::refsReady() const {
    if (!linT || !eixoIni || !eixoFim) return false;
    for (engine::Transform* p : col)
        if (!p) return false;
    return true;
}

void BotLin::start() {
    chainReady_ = refsReady();
    cutReady_ = true;
    for (engine::Transform* p : cutP) cutReady_ = cutReady_ && p;
    // Bots 2 and 3 keep whatever colour their material has until their first cut ends; the scene
    // gives each bot a material of its own in its line colour, so nothing shows through.
    if (s_->lineColourAtCreation && mat) mat->setColor(corOri);
}

void BotLin::update() {
    if (Menu::pause) return;  // not even the cut animation's clock
    const float dt = engine::Time::deltaTime();
    const BotBlackboard& b = bb(id_);
    if (b.ativo == 0)
        restState();
    else if (b.ativo == 1 && chainReady_)
        activeState(dt);
    if (b.cutLin == 1 && cutReady_) cutStep(dt);
}

void BotLin::restState() {
    // Bow, sag and roll are kept: a respawned kite takes its line back from where it was.
    if (cols) cols->setActive(false);
    if (linT) linT->setLocalScale({1, 1, 1});
    if (linR) linR->setEnabled(false);
    if (chainReady_) linesag::flatten(col);
}

void BotLin::activeState(float dt) {
    const BotBlackboard& b = bb(id_);
    if (cols) cols->setActive(true);
    // The line follows the rod's pitch and yaw as the pivot reports them, and rolls by its own bow.
    const engine::Vector3 rod = eixoIni->localEulerAngles();
    linT->setLocalRotation(engine::Quaternion::Euler(rod.x, rod.y, w_.rotZ));
    if (cutPack) cutPack->setPosition(linT->position());
    linT->setLocalScale({1, 1, eixoFim->localPosition().z});
    w_.eixoZ = rod.z;
    if (linR) {
        linR->setEnabled(true);
        linesag::draw(*linR, col);
    }
    linesag::stepChain(col, w_.sag, dt);
    // Bow and row are used from the next frame on.
    const bool pulling = b.action == 1;
    w_.rotZ = linesag::stepBow(w_.rotZ, pulling, w_.eixoZ, dt);
    chooseSag(b.distLin, pulling);
}

void BotLin::chooseSag(float d, bool pulling) {
    using linesag::Row;
    // Open bands: a length exactly on 5, 10, 25, 50 or 75 keeps the last row.
    if (d < 5) w_.sag = linesag::row(Row::Zero, pulling);
    else if (d > 5 && d < 10) w_.sag = linesag::row(Row::A, pulling);
    else if (d > 10 && d < 25) w_.sag = linesag::row(Row::B, pulling);
    else if (d > 25 && d < 50) w_.sag = linesag::row(Row::C, pulling);
    else if (d > 50 && d < 75) w_.sag = linesag::row(Row::D, pulling);
    else if (d > 75) w_.sag = linesag::row(Row::E, pulling);
}

void BotLin::cutStep(float dt) {
    w_.timeCut += dt;
    if (linCutA) {
        linCutA->setEnabled(true);
        for (int i = 0; i < 5; ++i) linCutA->setPosition(i, cutP[i]->position());
    }
    // The hand-side piece sinks: its start drops along its own down axis, and each later point folds
    // down below the one before it (after that one's move), slower toward the cut.
    cutP[0]->translate({0, -0.8f * dt, 0}, engine::Space::Self);
    engine::Vector3 prev = cutP[0]->position();
    cutP[1]->setPosition(engine::easeToward(cutP[1]->position(), {prev.x, 0, prev.z}, 0.8f, dt));
    static constexpr float kFold[3] = {0.6f, 0.4f, 0.2f};
    for (int i = 2; i <= 4; ++i) {
        prev = cutP[i - 1]->position();
        cutP[i]->setPosition(engine::easeToward(cutP[i]->position(), {prev.x, -1, prev.z}, kFold[i - 2], dt));
    }
    // The kite-side piece hangs on the falling kite (point 10) and barely drifts.
    if (linCutB) {
        linCutB->setEnabled(true);
        for (int i = 0; i < 6; ++i) linCutB->setPosition(i, cutP[5 + i]->position());
    }
    const engine::Vector3 drift = cutP[11]->position();
    for (int i = 5; i <= 9; ++i) cutP[i]->setPosition(engine::easeToward(cutP[i]->position(), drift, 0.007f, dt));
    if (mat) mat->setColor(engine::easeToward(mat->color(), corFade, 0.4f, dt));
    if (w_.timeCut > kCutSeconds) {
        if (linCutA) linCutA->setEnabled(false);
        if (linCutB) linCutB->setEnabled(false);
        if (mat) mat->setColor(corOri);
        bb(id_).cutLin = 0;
        w_.timeCut = 0;
    }
}

void BotLin::onTriggerEnter(engine::Collider& other) {
    // An area change moves the flyers: whatever their lines sweep through on the way is not a contact.
    // Such an overlap is never judged later either, since only its beginning is reported.
    if (Save::arena != 0) return;
    const engine::Tag& tag = other.gameObject().tag();
    if (s_->isDuel()) {
        // The duel opponent's line fights nobody's line here and loses to scenery in any player mode.
        if (isScenery(tag) && bb(id_).distLin > kSceneryLength) Perdeu();
        return;
    }
    cityContest(tag);
}

void BotLin::cityContest(const engine::Tag& tag) {
    BotBlackboard& own = bb(id_);
    if (isScenery(tag)) {
        if (own.distLin > kSceneryLength && MovPlayer::movAct <= kLastPlayingMode) Perdeu();
        return;
    }
    const int m = bots::idFromTag(tag);
    // Only the other city bots' lines: the own colliders, the duel opponent's line ("Pro") and the
    // player's line ("MyLin") are not fought here.
    if (!bots::isCityBot(m) || m == id_) return;
    BotBlackboard& rival = bb(m);
    if (own.hp > rival.hp) {
        // The other line is cut; its own verdict on the same crossing clears its tangle, not this one.
        rival.deda = -1;
        rival.cutLin = 1;
        startSequence(Pos());
    } else {
        Perdeu();  // ties lose: each line judges alone, so a tie cuts both
    }
}

void BotLin::Perdeu() {
    BotBlackboard& b = bb(id_);
    b.deda = -1;
    // A running animation is not restarted: its clock keeps going.
    b.cutLin = 1;
    if (Eixo::embol == id_) Eixo::embol = 0;
    if (s_->isDuel() && ProAi::x1 == 1) X1arena::x1win = 1;
}

engine::Sequence BotLin::Pos() {
    co_await engine::wait(kWearDelay);
    bb(id_).hp = strength::worn(bb(id_).hp, kWear);  // the strength at that moment
}

void BotLin::describe(std::string& out) const {
    const BotBlackboard& b = bb(id_);
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, " [hp=%d cutLin=%d rotZ=%.2f timeCut=%.2f]", b.hp, b.cutLin,
                                static_cast<double>(w_.rotZ), static_cast<double>(w_.timeCut));
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
}
