#include "game/frontend/InterstitialAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ads/AdSettings.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/AdsInitializer.h"
#include "game/frontend/GamePlay.h"
#include "game/session/Menu.h"
#include "game/shared/Names.h"
#include "game/shared/Tr.h"

namespace {

constexpr int kRewardBonus = 3;    // Menu::bonus kind of a shown ad: 25 money and 10 experience
constexpr int kCallsPerAd = 7;     // InvAdRun calls per shown ad
constexpr float kShowDelay = 0.4f; // MostrarAd's wait, seconds of game time
constexpr float kWordTime = 2;     // seconds between the reward label's words
constexpr int kWords = 5;

// The reward button's label, word by word; the last one stays until the button goes.
const char* bonusWord(int k, int lang) {
    switch (k) {
        case 0: return tr(lang, "Propaganda", "Advertising", "Publicidad");
        case 1: return tr(lang, "Recompensa", "Reward", "Premio");
        case 2: return tr(lang, "Bônus", "Bonus", "Bonificación");
        case 3: return tr(lang, "Prêmio", "Award", "Tómalo");
        default: return tr(lang, "Pegue", "take it", "Ahora");
    }
}

}  // namespace

void InterstitialAdManager::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().nameTag() == Names::ClockUni) tick(Menu::clockM, Menu::clockS);
}

void InterstitialAdManager::tick(int m, int s) {
    if (m == 0) {
        if (s == 16 && AdsInitializer::adsOn && _oneTime == 0) {
            CreateInterstitialAd();
            _oneTime = 1;
        }
        // Used up even when there is nothing to load yet: a later first load comes from ShowAd.
        if (s == 24 && _umaVez == 0) {
            LoadAd();
            _umaVez = 1;
        }
    }
    if (m == 2) {
        if (s == 30) {
            if (GamePlay::ling >= 0 && GamePlay::ling <= 2) startSequence(BonusLabel(GamePlay::ling));
            setButton(true);
        }
        if (s >= 39 && s <= 41) setButton(false);
    }
    if (m == 0 || m == 1) setButton(false);
}

void InterstitialAdManager::setButton(bool on) {
    if (_showAdButton && _showAdButton->activeSelf() != on) _showAdButton->setActive(on);
}

engine::Sequence InterstitialAdManager::BonusLabel(int lang) {
    // The language is the one of the moment the button came up; a change meanwhile waits for the next.
    for (int k = 0; k < kWords; ++k) {
        if (k > 0) co_await engine::wait(kWordTime);
        if (_bonusTex) _bonusTex->setText(bonusWord(k, lang));
    }
}

void InterstitialAdManager::CreateInterstitialAd() {
    // A second call must not leave the first ad behind with handlers that point here.
    destroyAd();
    engine::AdService& ads = engine::ads();
    _interstitialAd = ads.createInterstitial(adUnitId);
    engine::InterstitialEvents ev;
    ev.loaded = [](const std::string& unit) { engine::Log::info("Intersticial carregado: " + engine::AdSettings::masked(unit)); };
    ev.loadFailed = [](const std::string& message) { engine::Log::error("Erro ao carregar Intersticial: " + message); };
    ev.displayed = [] { engine::Log::info("Intersticial exibido na tela."); };
    // These two capture the manager: destroyAd() unregisters them before it goes.
    ev.displayFailed = [this](const std::string& message) {
        engine::Log::error("Erro ao exibir Intersticial: " + message);
        LoadAd();
    };
    ev.closed = [this] {
        engine::Log::info("Intersticial fechado pelo usuário.");
        LoadAd();
    };
    ads.setInterstitialEvents(_interstitialAd, std::move(ev));
    engine::Log::info("Objeto Intersticial criado e eventos registrados.");
}

void InterstitialAdManager::LoadAd() {
    if (!_interstitialAd) {
        engine::Log::warning("O objeto Interstitial não foi instanciado.");
        return;
    }
    engine::AdService& ads = engine::ads();
    if (ads.isReady(_interstitialAd)) {
        engine::Log::info("Anúncio já está pronto, ignorando Load duplicado.");
        return;
    }
    ads.loadInterstitial(_interstitialAd);
}

void InterstitialAdManager::ShowAd() {
    engine::AdService& ads = engine::ads();
    if (!_interstitialAd || !ads.isReady(_interstitialAd)) {
        engine::Log::warning("O anúncio ainda não está pronto para ser exibido.");
        LoadAd();
        return;
    }
    ads.showInterstitial(_interstitialAd);
    setButton(false);
    // Paid as soon as the ad is up; nothing waits for it to be watched to the end.
    Menu::bonus = kRewardBonus;
}

void InterstitialAdManager::InvAdRun() {
    // Counted while the service is down too, so the first call once it is up shows an ad.
    if (++_invAd >= kCallsPerAd && AdsInitializer::adsOn) {
        startSequence(MostrarAd());
        _invAd = 0;
    }
}

void InterstitialAdManager::BauAd() {
    startSequence(MostrarAd());
    Menu::din += 1;  // paid whether or not an ad can be shown
}

engine::Sequence InterstitialAdManager::MostrarAd() {
    co_await engine::wait(kShowDelay);
    ShowAd();
}

void InterstitialAdManager::destroyAd() {
    if (!_interstitialAd) return;
    engine::AdService& ads = engine::ads();
    ads.unregister(_interstitialAd);
    ads.destroyInterstitial(_interstitialAd);
    _interstitialAd = 0;
}

void InterstitialAdManager::onDestroy() { destroyAd(); }

void InterstitialAdManager::describe(std::string& out) const {
    out += "[ad=" + std::to_string(_interstitialAd) + " oneTime=" + std::to_string(_oneTime) +
           " umaVez=" + std::to_string(_umaVez) + " invAd=" + std::to_string(_invAd) + "]";
}
