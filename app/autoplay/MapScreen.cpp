// The map screen: now and then on foot, open it with the map button, look at it for a few seconds
// and close it with its own close button.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "game/world/Piso.h"

namespace app::autoplay {
namespace {

class MapScreen final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::MapScreen, [this](Context& c) { return look(c); }}); }

    void onScene(Context& c) override {
        nextLook_ = c.drawInt(15, 60) * kSecond;
        closeAt_ = 0;
    }

    void observe(Context& c) override {
        if (Piso::map && !prevMap_) ++c.sum.maps;
        prevMap_ = Piso::map;
    }

private:
    bool look(Context& c) {
        // Open: stand and look until it is time to close it.
        if (Piso::map) {
            if (c.sceneFrame < closeAt_) {
                c.stopWalking();
                return true;
            }
            c.press("MapClose");
            nextLook_ = c.sceneFrame + c.drawInt(60, 180) * kSecond;
            return true;
        }
        if (!Context::onFoot() || c.errand || c.sceneFrame < nextLook_) return false;
        if (!c.press("@Piso::MapOn")) {
            nextLook_ = c.sceneFrame + 5 * kSecond;  // the button shows again in a moment
            return false;
        }
        c.stopWalking();
        closeAt_ = c.sceneFrame + c.drawInt(2, 5) * kSecond;
        return true;
    }

    long nextLook_ = 0, closeAt_ = 0;
    bool prevMap_ = false;
};

}  // namespace

std::unique_ptr<Behaviour> makeMapScreen(Context&) { return std::make_unique<MapScreen>(); }

}  // namespace app::autoplay
