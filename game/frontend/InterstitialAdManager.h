#pragma once
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

// The full-screen ad and the reward button, timed by the game clock: the ad is created at 0:16 (once,
// when the service is up) and loaded at 0:24 (once); the reward button is offered from 2:30 to 2:38
// with a label that cycles through five words, and a shown ad pays bonus kind 3 at once. Every
// seventh call of InvAdRun and the ad chest's button (BauAd, which also pays 1 money) show the ad
// 0.4 s later. Its ticks are the entries of "ClockUni" into the trigger volume on its own object; it
// reads the clock's values as they are at that moment.
class InterstitialAdManager : public engine::Behaviour {
public:
    // Scene data: the ad unit id (replaced by the scene from the advertising settings), the reward
    // button and its label.
    std::string adUnitId = "FAM_ZO_RIVE_TX";
    engine::GameObject* _showAdButton = nullptr;
    engine::ui::Text* _bonusTex = nullptr;

    // Scene bindings.
    void CreateInterstitialAd();
    void LoadAd();
    void ShowAd();    // the reward button
    void InvAdRun();  // counts calls; every seventh shows the ad
    void BauAd();     // the ad chest's cash button

    engine::AdHandle interstitialAd() const { return _interstitialAd; }
    int invAd() const { return _invAd; }
    int oneTime() const { return _oneTime; }
    int umaVez() const { return _umaVez; }

    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;
    void describe(std::string& out) const override;

private:
    void tick(int minute, int second);
    void setButton(bool on);
    void destroyAd();
    engine::Sequence MostrarAd();
    engine::Sequence BonusLabel(int lang);

    engine::AdHandle _interstitialAd = 0;  // 0: no ad
    int _invAd = 0;
    int _oneTime = 0;  // the ad has been created
    int _umaVez = 0;   // the 0:24 load has run
};
