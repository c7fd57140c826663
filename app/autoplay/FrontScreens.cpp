// The front screens: through the boot screen and the start screen into a city, and now and then out
// of the city again (through the pause menu) to start the other map.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/Scene.h"
#include "game/frontend/TelaIni.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"

namespace app::autoplay {
namespace {

class FrontScreens final : public Behaviour {
public:
    void steps(Turn& turn) override {
        turn.push_back({order::FrontScreens, [this](Context& c) { return screens(c); }});
        turn.push_back({order::LeaveForStart, [this](Context& c) { return leave(c); }});
    }

    void onScene(Context& c) override {
        nextExit_ = c.drawInt(280, 400) * kSecond;
        exiting_ = false;
    }

private:
    // The boot screen: a look at the device report, then the skip button (twice: to the second page,
    // then on). The start screen: the map choice, the map wanted next, the start button.
    bool screens(Context& c) {
        const bool boot = c.sceneName() == "Boot";
        if (!boot && c.sceneName() != "IniTela") return false;
        c.release();
        if (boot) {
            if (c.sceneFrame > 2 * kSecond && c.draw() < 0.3f) c.press("@Hard::Pula");
            return true;
        }
        TelaIni* start = c.scene() ? c.scene()->findComponent<TelaIni>() : nullptr;
        if (!start || c.sceneFrame < kSecond) return true;
        if (start->tela != 2) {
            c.press("@TelaIni::Single");
            return true;
        }
        if (start->map != nextMap_) {
            c.press("@TelaIni::MapVai");
            return true;
        }
        if (c.press("@TelaIni::StartMap")) ++c.sum.mapStarts;
        c.wait = 2 * kSecond;  // the loading panel
        return true;
    }

    // Now and then leave the city for the start screen: the pause button, the exit button, then the
    // confirmation.
    bool leave(Context& c) {
        if (!exiting_ && c.sceneFrame >= nextExit_ && Pipa::x1 == 0 && Eixo::embol == 0 && !Menu::pause) {
            exiting_ = c.press("@Menu::PauseOn");
            if (exiting_) {
                c.release();
                nextMap_ = c.sceneName() == "DedaW01" ? 2 : 1;
                return true;
            }
            nextExit_ = c.sceneFrame + 30 * kSecond;
        }
        if (exiting_ && Menu::pause) {
            if (!c.press("@Menu::SairTelaIni")) c.press("@Menu::ConfirSair");
            return true;
        }
        exiting_ = false;
        return false;
    }

    long nextExit_ = 0;
    bool exiting_ = false;
    int nextMap_ = 1;  // the map to start from the start screen next
};

}  // namespace

std::unique_ptr<Behaviour> makeFrontScreens(Context&) { return std::make_unique<FrontScreens>(); }

}  // namespace app::autoplay
