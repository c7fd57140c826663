#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/ads/LocalAdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/AdsInitializer.h"
#include "game/frontend/BannerAdsManager.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/InterstitialAdManager.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;
using K = AdRecord::Kind;

namespace {

const Vector3 kAway{0, 50, 0};

// The scheduler on its own: the initialiser, both managers with their tick volumes, the reward button
// with its label, and a clock object that the test moves through the volumes once per tick, with the
// clock value the managers are to read at that tick. The stand-in answers at the next frame.
struct Rig {
    TestWorld w;
    LocalAdService& svc = defaultAds();
    LogCapture log;
    GameObject* uni = nullptr;
    GameObject* initGo = nullptr;
    GameObject* bannerGo = nullptr;
    GameObject* interGo = nullptr;
    BannerAdsManager* banner = nullptr;
    InterstitialAdManager* inter = nullptr;
    GameObject* reward = nullptr;
    ui::Text* word = nullptr;

    Rig() {
        svc.setLatency(0);
        svc.setDisplayTime(0.1f);
        uni = &w.create("ClockUni");
        uni->transform().setPosition(kAway);
        uni->addComponent<Rigidbody>().setIsKinematic(true);
        auto& tip = uni->addComponent<SphereCollider>();
        tip.setRadius(0.1f);
        tip.setIsTrigger(true);

        initGo = &w.create("AdsInit");
        initGo->addComponent<AdsInitializer>().appKey = "";
        bannerGo = &listener("BannerAds");
        banner = &bannerGo->addComponent<BannerAdsManager>();
        banner->adUnitId = "banner-unit-0001-7a3e";
        interGo = &listener("InterstitialAds");
        inter = &interGo->addComponent<InterstitialAdManager>();
        inter->adUnitId = "inter-unit-0002-2f9c";
        reward = &w.create("RewardButton");
        word = &w.create("RewardLabel", reward).addComponent<ui::Text>();
        word->setText("scene");
        reward->setActive(false);
        inter->_showAdButton = reward;
        inter->_bonusTex = word;
        w.awake();
    }

    GameObject& listener(const char* name) {
        GameObject& g = w.create(name);
        auto& vol = g.addComponent<BoxCollider>();
        vol.setSize({0.5f, 0.5f, 0.5f});
        vol.setIsTrigger(true);
        return g;
    }

    // One pass of the clock object with the clock showing m:s; the stand-in's answers to what the
    // tick asked for arrive in the second step.
    void tick(int m, int s) {
        Menu::clockM = m;
        Menu::clockS = s;
        uni->transform().setPosition(Vector3::zero());
        w.steps(1);
        uni->transform().setPosition(kAway);
        w.steps(1);
    }

    // The service up, as 8 s after the scene start.
    void platformUp() {
        w.seconds(8.1f);
        ASSERT_TRUE(AdsInitializer::adsOn);
    }

    // An interstitial created and loaded, as after 0:16 and 0:24.
    void adReady() {
        inter->CreateInterstitialAd();
        inter->LoadAd();
        w.steps(2);
        ASSERT_TRUE(svc.isReady(inter->interstitialAd()));
    }

    std::string callsSince(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < svc.records().size(); ++i) {
            const AdRecord& r = svc.records()[i];
            if (r.kind >= K::InitSucceeded) continue;  // answers, not calls
            if (!out.empty()) out += ' ';
            out += adRecordName(r.kind);
        }
        return out;
    }

    bool bannerShown() const { return banner->bannerAd() && svc.bannerShown(banner->bannerAd()); }
};

std::string clockName(int m, int s) { return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s); }

}  // namespace

// The initialiser starts the service 8 s of game time after its creation, with the scene's key, and
// publishes each scripted answer at its level; nothing retries.
TEST(Ads, InitialiserStartsTheServiceAfterEightSecondsAndReportsTheAnswer) {
    struct Case {
        AdOutcome outcome;
        bool adsOn;
        LogLevel level;
        const char* line;  // null: no line
    };
    const Case cases[] = {
        {AdOutcome::Succeed, true, LogLevel::Info, "inicializada com sucesso"},
        {AdOutcome::Fail, false, LogLevel::Error, "Falha na inicialização da plataforma de anúncios: no network"},
        {AdOutcome::NeverAnswer, false, LogLevel::Info, nullptr},
    };
    for (const Case& c : cases) {
        Rig r;
        r.svc.script(AdCall::Init, {c.outcome, "no network"});
        r.w.seconds(7.9f);
        EXPECT_EQ(r.svc.count(K::Init), 0) << "not before 8 s";
        r.w.seconds(0.2f);
        EXPECT_EQ(r.svc.count(K::Init), 1);
        EXPECT_EQ(AdsInitializer::adsOn, c.adsOn);
        if (c.line) {
            EXPECT_TRUE(r.log.contains(c.level, c.line)) << c.line;
        } else {
            EXPECT_TRUE(r.log.entries().empty());
        }
        r.w.seconds(20);
        EXPECT_EQ(r.svc.count(K::Init), 1) << "no retry";
    }
}

// Two whole cycles of the clock, one tick per second, against the calls each tick makes: everything
// is created once, the 0:24 load runs once, the banner is shown at every 1:24 and hidden at 1:57,
// 1:58 and 2:01 .. 2:04, and the reward button is up from 2:30 to 2:38.
TEST(Ads, ClockCycleTimeline) {
    Rig r;
    r.platformUp();
    const std::map<std::string, std::string> first = {
        {"0:16", "createInterstitial"},       {"0:24", "loadInterstitial"}, {"1:12", "createBanner loadBanner"},
        {"1:24", "showBanner"},               {"1:57", "hideBanner"},       {"1:58", "hideBanner"},
        {"2:01", "hideBanner"},               {"2:02", "hideBanner"},       {"2:03", "hideBanner"},
        {"2:04", "hideBanner"}};
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int m = 0; m < 3; ++m)
            for (int s = 0; s < 60; ++s) {
                const std::string at = clockName(m, s);
                const std::size_t from = r.svc.records().size();
                r.tick(m, s);
                std::string want;
                if (auto it = first.find(at); it != first.end() && (cycle == 0 || it->second == "showBanner" || it->second == "hideBanner"))
                    want = it->second;
                EXPECT_EQ(r.callsSince(from), want) << "cycle " << cycle << " at " << at;
                EXPECT_EQ(r.reward->activeSelf(), m == 2 && s >= 30 && s <= 38) << "reward button at " << at;
                const bool up = m == 1 && s >= 24 && s <= 56;
                EXPECT_EQ(r.bannerShown(), up) << "banner at " << at;
            }
    EXPECT_TRUE(r.log.contains(LogLevel::Info, "Objeto Intersticial criado e eventos registrados."));
    // The unit ids are account data: the log shows only their last characters.
    EXPECT_TRUE(r.log.contains(LogLevel::Info, "Intersticial carregado: ****2f9c"));
    EXPECT_TRUE(r.log.contains(LogLevel::Info, "Banner carregado com sucesso: ****7a3e"));
    EXPECT_FALSE(r.log.contains("unit-000"));
    EXPECT_EQ(r.log.count(LogLevel::Warning) + r.log.count(LogLevel::Error), 0);
}

// Pause, the kite inventory and the shop hide the banner at the next tick; it stays hidden until the
// next 1:24. A 1:24 tick while paused shows it and hides it again within the tick.
TEST(Ads, BannerHidesWhilePausedOrInInventoryOrShop) {
    struct Case {
        const char* name;
        bool* flag;
    };
    const Case cases[] = {{"pause", &Menu::pause}, {"inventory", &Invent::open}, {"shop", &Compra::open}};
    for (const Case& c : cases) {
        Rig r;
        r.platformUp();
        r.tick(1, 12);
        r.tick(1, 24);
        ASSERT_TRUE(r.bannerShown()) << c.name;
        *c.flag = true;
        r.tick(1, 30);
        EXPECT_FALSE(r.bannerShown()) << c.name;
        *c.flag = false;
        for (int s = 31; s < 60; ++s) r.tick(1, s);
        EXPECT_FALSE(r.bannerShown()) << c.name << ": not shown again before the next 1:24";
        *c.flag = true;
        const std::size_t from = r.svc.records().size();
        r.tick(1, 24);
        EXPECT_EQ(r.callsSince(from), "showBanner hideBanner") << c.name;
        EXPECT_FALSE(r.bannerShown()) << c.name;
    }
}

// The reward label: five words 2 s apart in the language of the moment the button came up; the last
// stays until the button goes at 2:39.
TEST(Ads, RewardLabelCyclesItsFiveWords) {
    const char* words[3][5] = {{"Propaganda", "Recompensa", "Bônus", "Prêmio", "Pegue"},
                               {"Advertising", "Reward", "Bonus", "Award", "take it"},
                               {"Publicidad", "Premio", "Bonificación", "Tómalo", "Ahora"}};
    for (int lang = 0; lang < 3; ++lang) {
        Rig r;
        GamePlay::ling = lang;
        r.tick(2, 30);
        EXPECT_TRUE(r.reward->activeSelf());
        EXPECT_EQ(r.word->text(), words[lang][0]);
        // A change of language meanwhile does not reach the words still to come.
        GamePlay::ling = (lang + 1) % 3;
        // Sampled just before and just after each word is due (the tick's second step is 0.02 s in).
        for (int k = 1; k < 5; ++k) {
            r.w.seconds(k == 1 ? 1.85f : 1.75f);
            EXPECT_EQ(r.word->text(), words[lang][k - 1]) << lang << " before word " << k;
            r.w.seconds(0.25f);
            EXPECT_EQ(r.word->text(), words[lang][k]) << lang << " word " << k;
        }
        r.w.seconds(5);
        EXPECT_EQ(r.word->text(), words[lang][4]) << "the last word stays";
        r.tick(2, 38);
        EXPECT_TRUE(r.reward->activeSelf());
        r.tick(2, 39);
        EXPECT_FALSE(r.reward->activeSelf());
    }
    // No words at all for a language outside the three.
    Rig r;
    GamePlay::ling = 3;
    r.tick(2, 30);
    r.w.seconds(9);
    EXPECT_TRUE(r.reward->activeSelf());
    EXPECT_EQ(r.word->text(), "scene");
}

// Any tick of minutes 0 and 1 takes the button away; 2:40 and 2:41 too.
TEST(Ads, RewardButtonHiddenOutsideItsSeconds) {
    const int hides[][2] = {{2, 39}, {2, 40}, {2, 41}, {0, 0}, {0, 31}, {1, 5}, {1, 59}};
    for (const auto& h : hides) {
        Rig r;
        r.tick(2, 30);
        r.tick(h[0], h[1]);
        EXPECT_FALSE(r.reward->activeSelf()) << clockName(h[0], h[1]);
    }
    Rig r;
    r.tick(2, 30);
    r.tick(2, 42);
    r.tick(2, 59);
    EXPECT_TRUE(r.reward->activeSelf()) << "only the three seconds after 2:38 and the other minutes hide it";
}

// The reward button: with a ready ad it shows it, hides the button and pays bonus kind 3 at once;
// otherwise it warns, asks for a load and pays nothing. The label goes on in the hidden button.
TEST(Ads, RewardButtonShowsTheAdAndPaysTheBonus) {
    {
        Rig r;
        r.platformUp();
        r.adReady();
        r.tick(2, 30);
        r.inter->ShowAd();
        EXPECT_EQ(Menu::bonus, 3);
        EXPECT_FALSE(r.reward->activeSelf());
        EXPECT_EQ(r.svc.count(K::ShowInterstitial), 1);
        r.w.seconds(2.2f);
        EXPECT_EQ(r.word->text(), "Recompensa") << "still writing into the hidden label";
        EXPECT_TRUE(r.log.contains(LogLevel::Info, "Intersticial exibido na tela."));
        EXPECT_TRUE(r.log.contains(LogLevel::Info, "Intersticial fechado pelo usuário."));
        EXPECT_EQ(r.svc.count(K::LoadInterstitial), 2) << "closing loads the next one";
        EXPECT_TRUE(r.svc.isReady(r.inter->interstitialAd()));
        r.inter->LoadAd();
        EXPECT_TRUE(r.log.contains(LogLevel::Info, "Anúncio já está pronto, ignorando Load duplicado."));
        EXPECT_EQ(r.svc.count(K::LoadInterstitial), 2);
    }
    struct Case {
        const char* name;
        bool created;
        const char* second;  // the line after "not ready"
        int loads;
    };
    const Case cases[] = {{"no ad", false, "O objeto Interstitial não foi instanciado.", 0},
                          {"not loaded", true, nullptr, 1}};
    for (const Case& c : cases) {
        Rig r;
        r.platformUp();
        if (c.created) r.inter->CreateInterstitialAd();
        r.tick(2, 30);
        r.inter->ShowAd();
        EXPECT_EQ(Menu::bonus, 0) << c.name;
        EXPECT_TRUE(r.reward->activeSelf()) << c.name;
        EXPECT_TRUE(r.log.contains(LogLevel::Warning, "O anúncio ainda não está pronto para ser exibido.")) << c.name;
        if (c.second) {
            EXPECT_TRUE(r.log.contains(LogLevel::Warning, c.second)) << c.name;
        }
        EXPECT_EQ(r.log.count(LogLevel::Warning), c.second ? 2 : 1) << c.name;
        EXPECT_EQ(r.svc.count(K::LoadInterstitial), c.loads) << c.name;
        EXPECT_EQ(r.svc.count(K::ShowInterstitial), 0) << c.name;
    }
}

// The counter shows an ad 0.4 s after every seventh call while the service is up; calls made while it
// is down still count, so the first call after it comes up may show one.
TEST(Ads, EverySeventhCounterCallShowsAnAd) {
    struct Case {
        const char* name;
        int upAfter;  // calls made before the service is up
        std::vector<int> shows;
    };
    const Case cases[] = {{"up from the start", 0, {7, 14, 21}}, {"up after the 9th call", 9, {10, 17}}};
    for (const Case& c : cases) {
        Rig r;
        r.adReady();
        std::vector<int> shows;
        for (int call = 1; call <= 21; ++call) {
            AdsInitializer::adsOn = call > c.upAfter;
            const int before = r.svc.count(K::ShowInterstitial);
            r.inter->InvAdRun();
            r.w.seconds(0.35f);
            EXPECT_EQ(r.svc.count(K::ShowInterstitial), before) << c.name << ": not before 0.4 s";
            r.w.seconds(0.5f);  // shown, closed and loaded again
            if (r.svc.count(K::ShowInterstitial) > before) shows.push_back(call);
        }
        EXPECT_EQ(shows, c.shows) << c.name;
        EXPECT_EQ(Menu::bonus, 3) << c.name << ": a shown ad pays the bonus";
    }
}

// The ad chest's button pays 1 money at once, ad or not; 0.4 s later it shows a ready ad with its bonus.
TEST(Ads, AdChestPaysOneMoneyAndShowsTheAdLater) {
    for (bool ready : {true, false}) {
        Rig r;
        r.platformUp();
        if (ready) r.adReady();
        Menu::din = 10;
        r.inter->BauAd();
        EXPECT_FLOAT_EQ(Menu::din, 11);
        r.w.seconds(0.35f);
        EXPECT_EQ(r.svc.count(K::ShowInterstitial), 0);
        EXPECT_EQ(Menu::bonus, 0);
        r.w.seconds(0.1f);
        EXPECT_EQ(r.svc.count(K::ShowInterstitial), ready ? 1 : 0) << ready;
        EXPECT_EQ(Menu::bonus, ready ? 3 : 0) << ready;
        EXPECT_EQ(r.log.contains(LogLevel::Warning, "O anúncio ainda não está pronto para ser exibido."), !ready);
        EXPECT_FLOAT_EQ(Menu::din, 11);
    }
}

// The scripted failures of the stand-in, each at its level: a failed load waits for the next ShowAd,
// a failed display loads again at once.
TEST(Ads, ServiceFailuresAreLoggedAtTheirLevel) {
    struct Case {
        const char* name;
        AdCall call;
        const char* line;
        int loadsAfter;  // interstitial loads once the failure was answered
    };
    const Case cases[] = {
        {"interstitial load", AdCall::InterstitialLoad, "Erro ao carregar Intersticial: no fill", 1},
        {"banner load", AdCall::BannerLoad, "Erro ao carregar banner: no fill", 1},
        {"display", AdCall::InterstitialShow, "Erro ao exibir Intersticial: no fill", 2},
    };
    for (const Case& c : cases) {
        Rig r;
        r.svc.script(c.call, {AdOutcome::Fail, "no fill"});
        r.platformUp();
        r.tick(0, 16);
        r.tick(0, 24);
        r.tick(1, 12);
        if (c.call == AdCall::InterstitialShow) {
            r.inter->ShowAd();
            r.w.steps(2);
            EXPECT_EQ(Menu::bonus, 3) << "paid when shown, whatever the display does";
        }
        EXPECT_TRUE(r.log.contains(LogLevel::Error, c.line)) << c.name;
        EXPECT_EQ(r.log.count(LogLevel::Error), 1) << c.name;
        EXPECT_EQ(r.svc.count(K::LoadInterstitial), c.loadsAfter) << c.name;
    }
}

// A service that never came up: nothing is created, the 0:24 load and a press only warn, the reward
// button is still offered and the ad chest still pays.
TEST(Ads, ServiceNeverUp) {
    Rig r;
    r.svc.script(AdCall::Init, {AdOutcome::Fail, "offline"});
    r.w.seconds(8.1f);
    ASSERT_FALSE(AdsInitializer::adsOn);
    for (const auto& t : std::vector<std::pair<int, int>>{{0, 16}, {0, 24}, {1, 12}, {1, 24}, {2, 30}}) r.tick(t.first, t.second);
    EXPECT_EQ(r.svc.count(K::CreateInterstitial) + r.svc.count(K::CreateBanner), 0);
    EXPECT_TRUE(r.log.contains(LogLevel::Warning, "O objeto Interstitial não foi instanciado."));
    EXPECT_TRUE(r.reward->activeSelf());
    r.log.clear();
    r.inter->ShowAd();
    EXPECT_EQ(r.log.count(LogLevel::Warning), 2);
    EXPECT_EQ(Menu::bonus, 0);
    r.inter->BauAd();
    EXPECT_FLOAT_EQ(Menu::din, 1);
}

// Up only after 0:16 of the first cycle: the ad is created at the next cycle's 0:16, but the 0:24
// load is used up, so the first ShowAd warns and loads and the next one shows.
TEST(Ads, ServiceUpLateLoadsOnTheFirstShow) {
    Rig r;
    r.svc.script(AdCall::Init, {AdOutcome::NeverAnswer, ""});
    r.tick(0, 16);
    r.tick(0, 24);
    AdsInitializer::adsOn = true;
    r.tick(0, 24);
    EXPECT_EQ(r.svc.count(K::CreateInterstitial), 0);
    r.tick(0, 16);
    EXPECT_EQ(r.svc.count(K::CreateInterstitial), 1);
    r.tick(0, 24);
    EXPECT_EQ(r.svc.count(K::LoadInterstitial), 0) << "the 0:24 load ran once, before there was an ad";
    r.inter->ShowAd();
    EXPECT_EQ(r.svc.count(K::LoadInterstitial), 1);
    EXPECT_EQ(Menu::bonus, 0);
    r.w.steps(2);
    r.inter->ShowAd();
    EXPECT_EQ(r.svc.count(K::ShowInterstitial), 1);
    EXPECT_EQ(Menu::bonus, 3);
}

// Nothing of a destroyed component answers: the initialiser's pending start, the managers' pending
// loads. The managers give their ads back to the service as they go.
TEST(Ads, DestroyedComponentsGetNoAnswers) {
    Rig r;
    r.svc.setLatency(1);
    r.w.seconds(8.05f);
    ASSERT_EQ(r.svc.count(K::Init), 1);
    destroy(*r.initGo);
    r.w.seconds(1.5f);
    EXPECT_EQ(r.svc.count(K::InitSucceeded), 1) << "the service answered";
    EXPECT_FALSE(AdsInitializer::adsOn) << "but nobody was there to hear it";
    EXPECT_TRUE(r.log.entries().empty());

    AdsInitializer::adsOn = true;
    r.tick(0, 16);
    r.tick(0, 24);
    r.tick(1, 12);
    const AdHandle ad = r.inter->interstitialAd();
    const AdHandle bn = r.banner->bannerAd();
    ASSERT_NE(ad, 0u);
    ASSERT_NE(bn, 0u);
    r.log.clear();
    destroy(*r.interGo);
    destroy(*r.bannerGo);
    r.w.frames(1);
    int unregistered = 0, destroyed = 0;
    for (const AdRecord& rec : r.svc.records()) {
        if (rec.handle != ad && rec.handle != bn) continue;
        unregistered += rec.kind == K::Unregister;
        destroyed += rec.kind == K::DestroyInterstitial || rec.kind == K::DestroyBanner;
    }
    EXPECT_EQ(unregistered, 2);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(r.svc.pendingEvents(), 0u);
    r.w.seconds(2);
    EXPECT_TRUE(r.log.entries().empty());
}
