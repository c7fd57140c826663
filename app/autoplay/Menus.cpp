// The menus of a session: the pause menu (a pause now and then, resumed after a moment), the
// tutorial overlay, the start-location chooser, fast travel, and the errands on foot (save the
// money, now and then try clothes on in the dressing room). While the game has the controls off
// (the intro, a cinematic, a respawn) the hands come off them.
#include <algorithm>
#include <iterator>

#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/shared/PlayerMode.h"

namespace app::autoplay {
namespace {

class Menus final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::PauseMenu, [this](Context& c) { return pauseMenu(c); }});
        turn.push_back({order::Tutorial, [](Context& c) { return tutorial(c); }});
        turn.push_back({order::Chooser, [this](Context& c) { return chooser(c); }});
        turn.push_back({order::ControlsOff, [](Context& c) { return controlsOff(c); }});
        turn.push_back({order::PlannedPause, [this](Context& c) { return plannedPause(c); }});
        turn.push_back({order::Travel, [this](Context& c) { return travel(c); }});
        turn.push_back({order::Errands, [this](Context& c) { return errands(c); }});
    }

    void onScene(Context& c) override {
        nextPause_ = c.drawInt(40, 80) * kSecond;
        nextTravel_ = c.drawInt(100, 160) * kSecond;
        nextErrand_ = c.drawInt(60, 120) * kSecond;
        errand_ = Errand::None;
        pauseUntil_ = -1;
        chooserSteps_ = -1;
    }

private:
    enum class Errand { None, Save, Dress, Dressing };

    // The pause menu: resume when the planned pause is over (or at once, if something else paused).
    bool pauseMenu(Context& c) {
        if (!Menu::pause) return false;
        c.release();
        if (pauseUntil_ < 0 || c.sceneFrame >= pauseUntil_) {
            c.press("@Menu::Resume");
            pauseUntil_ = -1;
        }
        return true;
    }

    // The tutorial overlay shows on the first launch: read it a moment, then close it.
    static bool tutorial(Context& c) {
        if (Menu::tuto == 1 && c.draw() < 0.3f) {
            if (!c.press("@Tuto::FechaTuto")) c.press("@Invent::FechaMonoTuto");
        }
        return false;
    }

    // The start-location chooser (after the intro, or after fast travel): browse a few, then go.
    bool chooser(Context& c) {
        if (!c.has("@Optz::Escolhido")) return false;
        c.release();
        if (chooserSteps_ < 0) {
            chooserSteps_ = c.drawInt(0, 6);
            chooserBack_ = c.draw() < 0.5f;
        }
        if (chooserSteps_ > 0) {
            c.press(chooserBack_ ? "@Optz::LocalVem" : "@Optz::LocalVai");
            --chooserSteps_;
        } else if (c.press("@Optz::Escolhido")) {
            chooserSteps_ = -1;
        }
        return true;
    }

    // Intro, cinematic, hit-and-respawn: the controls are off, so the hands come off them too.
    static bool controlsOff(Context& c) {
        if (Menu::movOff != ControlsOff::Cinematic && MovPlayer::movAct != PlayerMode::CityOverview &&
            MovPlayer::movAct != PlayerMode::RespawnWait)
            return false;
        if (c.busy()) c.release();
        return true;
    }

    bool plannedPause(Context& c) {
        if (c.sceneFrame < nextPause_) return false;
        nextPause_ = c.sceneFrame + c.drawInt(60, 120) * kSecond;
        if (!c.press("@Menu::PauseOn")) return false;
        c.release();
        ++c.sum.pauses;
        pauseUntil_ = c.sceneFrame + c.drawInt(kSecond / 2, 3 * kSecond);
        return true;
    }

    bool travel(Context& c) {
        // Nobody to fight here for a long while: go somewhere else sooner.
        if (c.idleSince >= 0 && c.sceneFrame - c.idleSince > 40 * kSecond) {
            c.idleSince = -1;
            nextTravel_ = std::min(nextTravel_, c.sceneFrame);
        }
        if (c.sceneFrame < nextTravel_ || Pipa::x1 != 0 || Eixo::embol != 0) return false;
        nextTravel_ = c.sceneFrame + c.drawInt(120, 200) * kSecond;
        if (!c.press("@Optz::FastTravel")) return false;
        c.release();
        ++c.sum.travels;
        return true;
    }

    // The errands on foot: save the money, then maybe the dressing room. On foot again (a new start
    // location, a lost kite) with the errands due, they come first. The on-foot buttons show a step
    // after the mode changes, so each errand tries a few times.
    bool errands(Context& c) {
        if (!Context::onFoot()) return false;
        if (!c.errand && c.sceneFrame >= nextErrand_) {
            nextErrand_ = c.sceneFrame + c.drawInt(60, 120) * kSecond;
            start(c, Errand::Save);
        }
        if (c.errand != this) return false;
        switch (errand_) {
            case Errand::Save:
                if (c.press("@Save::SaveStart")) {
                    ++c.sum.saves;
                    start(c, c.draw() < 0.5f ? Errand::Dress : Errand::None);
                } else if (--errandTries_ <= 0) {
                    start(c, Errand::None);
                }
                break;
            case Errand::Dress:
                if (c.press("@Save::Personaliza")) {
                    ++c.sum.dressings;
                    start(c, Errand::Dressing);
                    dressPresses_ = c.drawInt(2, 6);
                } else if (--errandTries_ <= 0) {
                    start(c, Errand::None);
                }
                break;
            case Errand::Dressing: {
                static constexpr const char* kTries[] = {"@Persona::MudaVai",   "@Persona::MudaVem",
                                                         "@Persona::CamisaSet", "@Persona::Cor03",
                                                         "@Persona::Cor07",     "@Persona::CorPele02",
                                                         "@Persona::CabeloSet", "@Persona::CabeCor04"};
                if (dressPresses_-- > 0) {
                    c.press(kTries[c.drawInt(0, static_cast<int>(std::size(kTries)) - 1)]);
                    c.wait = c.drawInt(20, 40);
                    break;
                }
                c.press("@DressDoor::Close");
                start(c, Errand::None);
                break;
            }
            case Errand::None: break;
        }
        return true;
    }

    void start(Context& c, Errand e) {
        errand_ = e;
        errandTries_ = 10;
        c.errand = e == Errand::None ? nullptr : this;
    }

    long nextPause_ = 0, pauseUntil_ = -1;
    long nextTravel_ = 0, nextErrand_ = 0;
    Errand errand_ = Errand::None;
    int dressPresses_ = 0;
    int errandTries_ = 0;
    int chooserSteps_ = -1;  // presses of the chooser's next (or previous) button still to do
    bool chooserBack_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> makeMenus(Context&) { return std::make_unique<Menus>(); }

}  // namespace app::autoplay
