/*
 * Waits out a delay in a sequence started by awake, then gives the ad service two callbacks, of
 * which the success one raises the static flag adsOn.
 */
#include "game/frontend/AdsInitializer.h"

#include "engine/ads/AdService.h"
#include "engine/platform/Log.h"

namespace {
constexpr float kStartDelay = 8;  // seconds of game time after creation
}  // namespace

void AdsInitializer::awake() { startSequence(Inicia()); }

engine::Sequence AdsInitializer::Inicia() {
    co_await engine::wait(kStartDelay);
    StartAdvertising();
}

void AdsInitializer::StartAdvertising() {
    // Captured by value as a weak pointer, so a callback the service still holds does not keep the
    // token alive.
    const std::weak_ptr<bool> life = alive_;
    // The key goes to the service only; no line ever names it.
    engine::ads().init(
        appKey,
        [life] {
            if (life.expired()) return;
            engine::Log::info("Plataforma de anúncios inicializada com sucesso.");
            adsOn = true;
        },
        [life](const std::string& message) {
            if (life.expired()) return;
            engine::Log::error("Falha na inicialização da plataforma de anúncios: " + message);
        });
}

// alive_ is the token's only lasting owner, so this reset expires every captured copy.
void AdsInitializer::onDestroy() { alive_.reset(); }

void AdsInitializer::describe(std::string& out) const { out += adsOn ? "[adsOn]" : "[ads off]"; }
