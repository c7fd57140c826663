/*
 * Turns trigger entries into banner calls: an entry by the clock object runs tick, which compares
 * the minute and second with fixed moments and creates, shows or hides. The handle _bannerAd ties
 * these steps together, and while it is 0 the show, hide and destroy calls do nothing. The banner
 * must therefore be created before the show moment for anything to appear in that cycle.
 */
#include "game/frontend/BannerAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ads/AdSettings.h"
#include "engine/platform/Log.h"
#include "game/frontend/AdsInitializer.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/shared/Names.h"

void BannerAdsManager::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().nameTag() == Names::ClockUni) tick(Menu::clockM, Menu::clockS);
}

void BannerAdsManager::tick(int m, int s) {
    if (m == 1) {
        // umaVez stops further ticks at 1:12, in this cycle or a later one, from creating again.
        // If adsOn is still false here, creation waits for the next tick that reads 1:12.
        if (s == 12 && AdsInitializer::adsOn && umaVez == 0) {
            CreateAndLoadBanner();
            umaVez = 1;
        }
        // Runs before the pause and shop test below, so a show at 1:24 with a menu open is undone
        // within the same tick.
        if (s == 24) ShowBanner();
        if (s == 57 || s == 58) HideBanner();
    }
    if (m == 2 && s >= 1 && s <= 4) HideBanner();
    // Never over the pause menu, the inventory or the shop; it comes back only at the next 1:24.
    if (Menu::pause || Invent::open || Compra::open) HideBanner();
}

void BannerAdsManager::CreateAndLoadBanner() {
    // A second call must not leave the first banner behind with handlers that point here.
    DestroyBanner();
    const engine::BannerConfig config{-1, -1, engine::BannerPosition::TopCenter};
    engine::AdService& ads = engine::ads();
    _bannerAd = ads.createBanner(adUnitId, config);
    engine::BannerEvents ev;
    ev.loaded = [](const std::string& unit) { engine::Log::info("Banner carregado com sucesso: " + engine::AdSettings::masked(unit)); };
    ev.loadFailed = [](const std::string& message) { engine::Log::error("Erro ao carregar banner: " + message); };
    ev.clicked = [](const std::string& unit) { engine::Log::info("Banner clicado: " + engine::AdSettings::masked(unit)); };
    // The handlers go in before the load starts, so its answer finds them in place.
    ads.setBannerEvents(_bannerAd, std::move(ev));
    ads.loadBanner(_bannerAd);
}

void BannerAdsManager::ShowBanner() {
    if (_bannerAd) engine::ads().showBanner(_bannerAd);
}

void BannerAdsManager::HideBanner() {
    if (_bannerAd) engine::ads().hideBanner(_bannerAd);
}

void BannerAdsManager::DestroyBanner() {
    if (!_bannerAd) return;
    engine::AdService& ads = engine::ads();
    ads.unregister(_bannerAd);
    ads.destroyBanner(_bannerAd);
    // Makes a repeated call return early. umaVez stays 1, so tick creates no replacement.
    _bannerAd = 0;
}

void BannerAdsManager::onDestroy() { DestroyBanner(); }

void BannerAdsManager::describe(std::string& out) const {
    out += "[banner=" + std::to_string(_bannerAd) + " umaVez=" + std::to_string(umaVez) + "]";
}
