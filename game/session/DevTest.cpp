/*
 * Each frame, update() refreshes the clock labels, then looks the console text up in a fixed table
 * and calls the matching handler through a member pointer, with the argument stored beside it. The
 * handlers move scene objects or change state shared with the rest of the game, such as the
 * statics of Menu, Invent and Pipa and the bot blackboards. A handler whose scene reference is
 * null skips that work. Commands that acknowledge overwrite the text with "Ok!", which keeps them
 * from running again on the next frame.
 */
#include "game/session/DevTest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/BotIds.h"
#include "game/shared/LineStrength.h"
#include "game/shared/PlayerMode.h"

namespace {

// Doubles as the idle marker: update() returns early on this text, so an acknowledgement is not
// looked up as a command.
constexpr std::string_view kOk = "Ok!";

using slots::at;

}  // namespace

// The result points into a static table, so update() can still read the entry after its handler
// has run.
const DevTest::Command* DevTest::find(std::string_view text, bool editor) {
    // In the order they are tested. The teleports are the twelve exact strings "01" .. "12": nothing
    // else ("1", "13", " 01", "+01") names a target. Everything after them needs the development flag.
    static constexpr Command kCommands[] = {
        {"bighead", &DevTest::bigHead, 0, false, true},
        {"Bighead", &DevTest::bigHead, 0, false, true},
        {"mini", &DevTest::mini, 0, false, true},
        {"Mini", &DevTest::mini, 0, false, true},
        {"bike", &DevTest::bike, 0, false, true},
        {"Bike", &DevTest::bike, 0, false, true},
        {"adtime", &DevTest::adTime, 0, false, false},
        {"Adtime", &DevTest::adTime, 0, false, false},
        {"01", &DevTest::teleport, 1, false, true},
        {"02", &DevTest::teleport, 2, false, true},
        {"03", &DevTest::teleport, 3, false, true},
        {"04", &DevTest::teleport, 4, false, true},
        {"05", &DevTest::teleport, 5, false, true},
        {"06", &DevTest::teleport, 6, false, true},
        {"07", &DevTest::teleport, 7, false, true},
        {"08", &DevTest::teleport, 8, false, true},
        {"09", &DevTest::teleport, 9, false, true},
        {"10", &DevTest::teleport, 10, false, true},
        {"11", &DevTest::teleport, 11, false, true},
        {"12", &DevTest::teleport, 12, false, true},
        {"cai10", &DevTest::dropBots, 0, true, true},
        {"cai00", &DevTest::dropPlayer, 0, true, true},
        {"cai01", &DevTest::dropBot01, 0, true, true},
        {"+50", &DevTest::lineStrength, 50, true, true},
        {"-50", &DevTest::lineStrength, -50, true, true},
        {"+bonus", &DevTest::bonus, 0, true, true},
        {"dinup", &DevTest::dinUp, 0, true, true},
        {"xpup", &DevTest::xpUp, 0, true, true},
        {"linreset", &DevTest::lineReset, 0, true, true},
        {"levelreset", &DevTest::levelReset, 0, true, true},
    };
    if (text.empty() || text.size() > kMaxText) return nullptr;
    // The early break relies on the editor-only entries standing last: an entry meant for every
    // build but placed after "cai10" would not be reached on a device.
    for (const Command& c : kCommands) {
        if (c.editorOnly && !editor) break;  // on a device the search ends after the teleports
        if (c.text == text) return &c;
    }
    return nullptr;
}

void DevTest::awake() {
    if (consol) consol->characterLimit = kMaxText;
}

void DevTest::update() {
    clockLabels();
    if (!consol) return;
    const std::string& text = consol->text();
    if (text.empty() || text == kOk) return;
    // No submit key is involved: a command runs in the first frame the field equals it. "adtime"
    // does not acknowledge, so it runs again each frame until the text changes; adTime() tolerates
    // that by acting only on a hidden panel.
    if (const Command* c = find(text, engine::Platform::isEditor())) {
        (this->*(c->run))(c->arg);
        if (c->acknowledges) ack();
    }
}

// The remembered values start at -1, so a first reading of 0 still gets written. After that a
// label is rebuilt only when its number changes; minute 7 gives "7 :".
void DevTest::clockLabels() {
    if (!showClock || !showClock->activeSelf()) return;
    if (engine::ui::Text* m = at(numClock, 0); m && minutesShown_ != Menu::clockM) {
        minutesShown_ = Menu::clockM;
        m->setText(std::to_string(minutesShown_) + " :");
    }
    if (engine::ui::Text* s = at(numClock, 1); s && secondsShown_ != Menu::clockS) {
        secondsShown_ = Menu::clockS;
        s->setText(std::to_string(secondsShown_));
    }
}

// The text becomes "Ok!" (Menu then closes the console) and the controls come back 0.1 s later.
void DevTest::ack() {
    if (consol) consol->setText(kOk);
    startSequence(Acknowledge());
}

engine::Sequence DevTest::Acknowledge() {
    // This also ends the Cinematic state that teleport() sets, since all twelve teleport entries
    // acknowledge.
    co_await engine::wait(0.1f);
    Menu::movOff = ControlsOff::On;
}

// --- Every build ---------------------------------------------------------------------------------

void DevTest::bigHead(int) {
    engine::Transform* t = at(body, 0);
    if (!t) return;
    // Repeating the command toggles the size: exactly 1 becomes 2, and any other scale goes back
    // to 1.
    const float s = t->localScale().x == 1.0f ? 2.0f : 1.0f;
    t->setLocalScale({s, s, s});
}

void DevTest::mini(int) {
    engine::Transform* t = at(teleP, 0);
    if (!t) return;
    // The same kind of toggle: 0.06 becomes 0.15, and any other scale becomes 0.06.
    const float s = t->localScale().x == 0.06f ? 0.15f : 0.06f;
    t->setLocalScale({s, s, s});
}

void DevTest::bike(int) {
    engine::Transform* player = at(teleP, 0);
    if (bikeGo && player) bikeGo->transform().setPosition(player->position() + engine::Vector3{0, 1, 0});
}

void DevTest::adTime(int) {
    if (showClock && !showClock->activeSelf()) showClock->setActive(true);
}

void DevTest::teleport(int k) {
    Menu::movOff = ControlsOff::Cinematic;
    engine::Transform* player = at(teleP, 0);
    // Index 0 is the player itself, so targets start at 1; the range is checked before the cast to
    // an unsigned index.
    engine::Transform* target = k >= 1 && k <= 12 ? at(teleP, static_cast<std::size_t>(k)) : nullptr;
    if (player && target) player->setPositionAndRotation(target->position(), target->rotation());
}

// --- Editor only ---------------------------------------------------------------------------------

void DevTest::dropBots(int) {
    for (int id = 1; id <= BotId::LastCity; ++id) bb(id).deda = -1;
}

void DevTest::dropPlayer(int) { Pipa::deda = KiteState::Lost; }

void DevTest::dropBot01(int) { bb(1).deda = -1; }

// Changes the flying strength and leaves the bought one alone, so the change lasts until
// Invent::InvReady() copies hpSave over hp.
void DevTest::lineStrength(int delta) { Invent::hp = strength::floored(Invent::hp + delta); }

void DevTest::bonus(int) {
    if (!fx.empty() && fx[0] && drop) engine::instantiate(fx[0], drop->position(), drop->rotation());
}

void DevTest::dinUp(int) {
    Menu::bonus = 1;
    Menu::din += 50;
}

void DevTest::xpUp(int) {
    // Adds experience through the same two fields as Invent::PegouPipa(), which gives 5 per kite.
    Menu::xpShow += 500;
    Menu::xpT = 0;
}

void DevTest::lineReset(int) {
    // Memory and store are set together so that they agree; the flying strength Invent::hp is not
    // touched here.
    Invent::hpSave = 100;
    engine::Prefs::setInt("hpSave", 100);
}

// Runs the level reset once: the acknowledgement replaces the text at once, so the next frame sees
// "Ok!" rather than the command.
void DevTest::levelReset(int) {
    if (menu) menu->startSequence(menu->ResetLevel());
}
