#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

// Starts the advertising service 8 s of game time after it is created and publishes the success in
// adsOn, which the banner and interstitial managers test before they create anything. Nothing retries:
// a failed start leaves the city without ads until a later scene makes a new initialiser.
class AdsInitializer : public engine::Behaviour {
public:
    static inline bool adsOn = false;  // the service has started; set once, never cleared

    // Scene data: the account's app key, replaced by the scene from the advertising settings.
    std::string appKey = "TOR_BIM_ZUL_WEXO";

    // Registers the two answers and asks the service to start.
    void StartAdvertising();

    void awake() override;
    void onDestroy() override;
    void describe(std::string& out) const override;

private:
    engine::Sequence Inicia();
    // The service keeps the answers of a start it has not yet answered, and offers no way to take them
    // back. They hold only this token, so an answer that arrives after the initialiser is gone (its
    // scene unloaded during the wait) finds it expired and does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
