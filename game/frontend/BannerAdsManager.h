#pragma once
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Behaviour.h"

// The banner across the top of the screen, timed by the game clock: created and loaded at 1:12 of
// the three-minute cycle (once, when the service is up), shown at 1:24, hidden at 1:57 and at the
// start of minute 2, and hidden at every clock tick while the game is paused or the kite inventory or
// the shop is open. Its ticks are the entries of the clock object "ClockUni" into the trigger volume
// on its own object; it reads the clock's values as they are at that moment.
class BannerAdsManager : public engine::Behaviour {
public:
    // Scene data: the banner's ad unit id, replaced by the scene from the advertising settings.
    std::string adUnitId = "FAM_ZO_RIVE_TX";

    // Scene bindings.
    void CreateAndLoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    engine::AdHandle bannerAd() const { return _bannerAd; }
    int created() const { return umaVez; }

    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;
    void describe(std::string& out) const override;

private:
    void tick(int minute, int second);

    engine::AdHandle _bannerAd = 0;  // 0: no banner
    int umaVez = 0;                  // the banner has been created
};
