// The sky: now and then on foot, pause, go to the graphics page through the options and step the sky
// once or a few times with its previous and next buttons, then back out of the pages and resume.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/core/Scene.h"
#include "game/session/Menu.h"
#include "game/world/Ambiente.h"

namespace app::autoplay {
namespace {

class Skies final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::SkyStep, [this](Context& c) { return step(c); }}); }

    void onScene(Context& c) override {
        amb_ = c.scene() ? c.scene()->findComponent<Ambiente>() : nullptr;
        stage_ = Stage::Idle;
        prevSky_ = 0;
        nextVisit_ = c.drawLateInt(30, 90) * kSecond;
    }

    void observe(Context& c) override {
        if (!amb_) return;
        const int sky = amb_->sky();
        if (prevSky_ != 0 && sky != prevSky_) ++c.sum.skySteps;
        prevSky_ = sky;
    }

private:
    enum class Stage { Idle, Paused, Options, Page, Back1, Back2 };

    bool step(Context& c) {
        if (!amb_) return false;
        switch (stage_) {
            case Stage::Idle:
                if (Menu::pause || !Context::onFoot() || c.errand || c.sceneFrame < nextVisit_) return false;
                nextVisit_ = c.sceneFrame + c.drawLateInt(90, 200) * kSecond;
                if (!c.press("@Menu::PauseOn")) return false;
                c.stopWalking();
                presses_ = c.drawLateInt(1, 3);
                forward_ = c.drawLate() < 0.7f;
                return next(Stage::Paused);
            case Stage::Paused: return c.press("@Menu::Options") ? next(Stage::Options) : abandon();
            case Stage::Options: return c.press("@Menu::Graficos") ? next(Stage::Page) : abandon();
            case Stage::Page:
                if (!c.press(forward_ ? "@Ambiente::CeuVai" : "@Ambiente::CeuVem")) return abandon();
                return --presses_ > 0 ? true : next(Stage::Back1);
            case Stage::Back1: c.press("@Menu::SaiTela"); return next(Stage::Back2);
            case Stage::Back2:
                c.press("@Menu::SaiTela");
                stage_ = Stage::Idle;
                return false;  // the pause menu's own resume follows
        }
        return false;
    }

    bool next(Stage s) {
        stage_ = s;
        return true;
    }
    // Something was not there: leave the pause to the pause menu's resume.
    bool abandon() {
        stage_ = Stage::Idle;
        return false;
    }

    Ambiente* amb_ = nullptr;
    Stage stage_ = Stage::Idle;
    int prevSky_ = 0, presses_ = 0;
    bool forward_ = true;
    long nextVisit_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeSkies(Context&) { return std::make_unique<Skies>(); }

}  // namespace app::autoplay
