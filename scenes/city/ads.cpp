// The advertising scheduler of the city: the service's start, the banner manager and the
// interstitial manager, each with its own tick volume where the clock object "ClockUni" passes, the
// reward button's label and binding, the counter button and the ad chest's cash button. The account's
// app key and ad unit ids come from the advertising settings (command line or environment); without
// them the components pass empty values, which the local stand-in service accepts.
#include "engine/ads/AdSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/AdsInitializer.h"
#include "game/frontend/BannerAdsManager.h"
#include "game/frontend/InterstitialAdManager.h"
#include "game/session/Menu.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

// A listener of the clock: its trigger volume where "ClockUni" passes. Created after Menu's, so in
// each step Menu's tick runs first and the managers read the clock value of the second just begun.
GameObject& clockListener(City& c, const char* name) {
    GameObject& g = c.scene.create(name);
    g.transform().setPosition(c.clockTick);
    auto& vol = g.addComponent<engine::BoxCollider>();
    vol.setSize(Vector3{0.5f, 0.5f, 0.5f});
    vol.setIsTrigger(true);
    return g;
}

}  // namespace

void buildAds(City& c) {
    engine::Scene& s = c.scene;

    // In every city scene: an initialiser left in a scene that closes before its wait is over would
    // never start the service.
    GameObject& initGo = s.create("AdsInit");
    AdsInitializer& init = initGo.addComponent<AdsInitializer>();
    init.appKey = engine::AdSettings::appKey().value_or("");

    if (!c.menu) return;
    Menu& menu = *c.menu;

    BannerAdsManager& banner = clockListener(c, "BannerAds").addComponent<BannerAdsManager>();
    banner.adUnitId = engine::AdSettings::bannerId().value_or("");

    InterstitialAdManager& inter = clockListener(c, "InterstitialAds").addComponent<InterstitialAdManager>();
    inter.adUnitId = engine::AdSettings::interstitialId().value_or("");

    // The reward button is Menu's (it blinks its alert while the button is offered); its label sits
    // under it and hides with it.
    if (GameObject* reward = menu.adGo) {
        engine::ui::Text& word = label(s, "RewardLabel", reward, kBottom, {0, -22}, {180, 36}, 22);
        inter._showAdButton = reward;
        inter._bonusTex = &word;
        if (auto* b = reward->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &inter, InterstitialAdManager, ShowAd);
    }

    // Every seventh return from the pause menu shows an ad.
    if (GameObject* resume = s.findByName("ResumeButton"))
        if (auto* b = resume->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &inter, InterstitialAdManager, InvAdRun);

    // The ad chest's cash button: it pays at once and shows an ad 0.4 s later. The chest's zones show
    // it while the player stands at the open chest; until then it stays hidden.
    GameObject* hud = s.findByName("MenuHud");
    if (!hud) hud = c.hud;
    engine::ui::Button& cash = button(s, "CashButton", hud, kBottomRight, {-150, 350}, {200, 90}, Color{1, 0.85f, 0.2f, 0.95f},
                                      nullptr, "CoinIcon");
    UI_BIND(cash.onClick, &inter, InterstitialAdManager, BauAd);
    cash.gameObject().setActive(false);
}

}  // namespace scenes::city
