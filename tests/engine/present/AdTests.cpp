/*
 * Drives a local ad service through the global ads() interface while a test world advances time. A
 * typical test scripts an outcome, makes a call, steps the world past the latency and then checks
 * which handlers ran. Answers are queued and delivered while frames run, not inside the call, so
 * assertions made straight after a call see the state before the answer. Requests go through
 * ads(), while svc is used directly for scripting, user actions such as clicks and closes, and a
 * look at the records.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/LocalAdService.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

// A fresh stand-in installed as the game's service, with 0.5 s latency.
class AdTest : public ::testing::Test {
protected:
    AdTest() {
        // With 0.5 s of latency, the 0.6 s steps used in the tests are long enough for one answer
        // to arrive.
        svc.setLatency(0.5f);
        setAds(&svc);
    }
    // The destructor body runs before the members are destroyed, so ads() stops pointing at svc
    // while svc still exists.
    ~AdTest() override { setAds(nullptr); }

    // The handlers keep a reference to log, so the vector must outlive the delivery of events.
    // Both the unit id and the log format are shared by all ads made here, so entries do not tell
    // two ads apart.
    AdHandle interstitial(std::vector<std::string>& log) {
        AdHandle h = ads().createInterstitial("unit-i");
        InterstitialEvents ev;
        ev.loaded = [&log](const std::string& id) { log.push_back("loaded " + id); };
        ev.loadFailed = [&log](const std::string& m) { log.push_back("loadFailed " + m); };
        ev.displayed = [&log] { log.push_back("displayed"); };
        ev.displayFailed = [&log](const std::string& m) { log.push_back("displayFailed " + m); };
        ev.closed = [&log] { log.push_back("closed"); };
        ads().setInterstitialEvents(h, ev);
        return h;
    }

    TestWorld w;
    LocalAdService svc;
};

}  // namespace

TEST_F(AdTest, InitOutcomesArriveAfterTheLatencyOnTheGameThread) {
    struct Case {
        AdScript script;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {{AdOutcome::Succeed, ""}, {"ok"}},
        {{AdOutcome::Fail, "no network"}, {"fail no network"}},
        {{AdOutcome::NeverAnswer, ""}, {}},
    };
    for (const Case& c : cases) {
        // A scripted outcome applies to the next call of that kind, so it has to be set before
        // init.
        svc.script(AdCall::Init, c.script);
        std::vector<std::string> got;
        ads().init("k", [&] { got.push_back("ok"); }, [&](const std::string& m) { got.push_back("fail " + m); });
        EXPECT_TRUE(got.empty()) << "never inside the call";
        // 0.45 s stays below the latency and the next 0.1 s brings the total to 0.55 s, past it.
        // The two further seconds would reveal a second answer, or a late one in the NeverAnswer
        // case.
        w.seconds(0.45f);
        EXPECT_TRUE(got.empty()) << "not before the latency";
        w.seconds(0.1f);
        EXPECT_EQ(got, c.expect);
        w.seconds(2);
        EXPECT_EQ(got, c.expect) << "answered once";
    }
    // A repeated init after a success is answered again.
    int oks = 0;
    // NeverAnswer was used up by the loop, so both calls succeed. They overlap in time, yet each
    // gets its own answer.
    ads().init("k", [&] { ++oks; }, nullptr);
    ads().init("k", [&] { ++oks; }, nullptr);
    w.seconds(1);
    EXPECT_EQ(oks, 2);
    EXPECT_TRUE(svc.initialized());
}

TEST_F(AdTest, LatencyIsRealTime) {
    Time::setTimeScale(0);  // a frozen game still gets its ads answered
    bool ok = false;
    ads().init("k", [&] { ok = true; }, nullptr);
    // Game time stands still here, so the answer can arrive only if the latency is counted in
    // unscaled time.
    w.seconds(0.6f);
    Time::setTimeScale(1);
    EXPECT_TRUE(ok);
}

TEST_F(AdTest, InterstitialReadinessAndShowSequence) {
    std::vector<std::string> log;
    svc.setDisplayTime(3);
    AdHandle h = interstitial(log);
    EXPECT_FALSE(ads().isReady(h));
    ads().loadInterstitial(h);
    EXPECT_FALSE(ads().isReady(h)) << "ready only once the loaded event arrived";
    w.seconds(0.6f);
    EXPECT_TRUE(ads().isReady(h));
    EXPECT_EQ(log, (std::vector<std::string>{"loaded unit-i"}));

    ads().showInterstitial(h);
    EXPECT_FALSE(ads().isReady(h)) << "shown: not ready until the next load";
    ads().loadInterstitial(h);  // while showing: ignored
    w.seconds(0.6f);
    EXPECT_EQ(log.back(), "displayed");
    EXPECT_TRUE(svc.interstitialShowing());
    // The display time starts at the displayed event, 0.5 s after the show, so the close is due at
    // 3.5 s. The clock is now at 0.6 + 2.5 = 3.1 s, still showing; the next 0.6 s reaches 3.7 s
    // and closes it.
    w.seconds(2.5f);
    EXPECT_EQ(log.back(), "displayed");
    w.seconds(0.6f);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(svc.interstitialShowing());
    // The load made while showing left a record but queued no event, so "displayed" stayed the
    // last log entry.
    EXPECT_EQ(svc.count(AdRecord::Kind::Ignored), 1);

    // Showing an ad that is not ready is answered with a displayFailed event, whereas the load
    // during a show was dropped without one.
    ads().showInterstitial(h);  // not loaded again
    w.seconds(0.6f);
    EXPECT_EQ(log.back(), "displayFailed not ready");
}

TEST_F(AdTest, ScriptedFailuresAndCloseOnDemand) {
    std::vector<std::string> log;
    svc.setDisplayTime(-1);  // closes only when the user closes it
    svc.script(AdCall::InterstitialLoad, {AdOutcome::Fail, "no fill"});
    svc.script(AdCall::InterstitialShow, {AdOutcome::Fail, "busy"});
    AdHandle h = interstitial(log);
    ads().loadInterstitial(h);
    w.seconds(0.6f);
    EXPECT_FALSE(ads().isReady(h));
    ads().loadInterstitial(h);  // the next load falls back to success
    w.seconds(0.6f);
    ads().showInterstitial(h);
    w.seconds(0.6f);
    // After a failed show the ad is loaded again before the next attempt, which accounts for the
    // second "loaded unit-i" in the expected log.
    ads().loadInterstitial(h);
    w.seconds(0.6f);
    ads().showInterstitial(h);
    w.seconds(10);
    EXPECT_EQ(log.back(), "displayed");
    svc.closeInterstitial(h);
    EXPECT_EQ(log.back(), "displayed") << "the close is an event like any other";
    // A close requested by the user does not wait for the latency; one frame is enough to deliver
    // it.
    w.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loadFailed no fill", "loaded unit-i", "displayFailed busy", "loaded unit-i",
                                             "displayed", "closed"}));
}

TEST_F(AdTest, NothingArrivesAfterDestroyOrUnregister) {
    std::vector<std::string> log;
    AdHandle a = interstitial(log);
    AdHandle b = interstitial(log);
    ads().loadInterstitial(a);
    ads().loadInterstitial(b);
    // Destroying and unregistering both drop queued answers at once, but an unregistered ad still
    // exists: b accepts new handlers and a new load below.
    ads().destroyInterstitial(a);
    ads().unregister(b);
    EXPECT_EQ(svc.pendingEvents(), 0u);
    std::vector<std::string> late;
    // The null slots show that an ad can be used with a handler for the loaded event alone.
    ads().setInterstitialEvents(b, {[&](const std::string&) { late.push_back("loaded"); }, nullptr, nullptr, nullptr, nullptr});
    w.seconds(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(late.empty()) << "an answer queued before unregister must not reach new handlers";
    EXPECT_FALSE(ads().isReady(a));
    ads().loadInterstitial(b);  // the dropped answer does not leave it stuck "loading"
    w.seconds(1);
    EXPECT_EQ(late, (std::vector<std::string>{"loaded"}));

    // A handler that destroys its own ad while events of it are still queued.
    AdHandle c = ads().createBanner("unit-b");
    int clicks = 0;
    // The first handler shows the banner from inside its own loaded event. The third runs on a
    // click and destroys the banner, so the service must cope with an ad vanishing during
    // delivery.
    ads().setBannerEvents(c, {[&](const std::string&) { ads().showBanner(c); }, nullptr,
                              [&](const std::string&) {
                                  ++clicks;
                                  ads().destroyBanner(c);
                              }});
    ads().loadBanner(c);
    w.seconds(0.6f);
    EXPECT_TRUE(ads().bannerShown(c));
    // Both clicks are queued before any frame runs. Delivering the first destroys the banner, the
    // second is then dropped, and clicks stays at 1.
    svc.clickBanner(c);
    svc.clickBanner(c);
    w.frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdTest, BannerShowHideIsIdempotentAndNeverAutoShown) {
    AdHandle h = ads().createBanner("unit-b", BannerConfig{});
    // The assertion ends the test on null, before the next lines dereference the pointer.
    ASSERT_NE(svc.bannerConfig(h), nullptr);
    EXPECT_EQ(svc.bannerConfig(h)->width, -1);
    EXPECT_EQ(svc.bannerConfig(h)->position, BannerPosition::TopCenter);
    ads().loadBanner(h);
    w.seconds(0.6f);
    EXPECT_FALSE(ads().bannerShown(h)) << "loaded is not shown";
    ads().showBanner(h);
    ads().showBanner(h);
    EXPECT_TRUE(ads().bannerShown(h));
    ads().hideBanner(h);
    ads().hideBanner(h);
    EXPECT_FALSE(ads().bannerShown(h));
    EXPECT_FALSE(svc.anyBannerShown());
}

TEST(AdSettingsMask, ShowsOnlyTheLastFourCharactersOfALongId) {
    // The limit is 12 characters: at 12 the last four are shown and eight stay hidden, while at 11
    // nothing is shown. The mask has four stars whatever the length, so it does not give the
    // length away.
    EXPECT_EQ(AdSettings::masked("ca-app-pub-0000000000000000/1234567890"), "****7890");
    EXPECT_EQ(AdSettings::masked("abcdefghijkl"), "****ijkl");
    EXPECT_EQ(AdSettings::masked("abcdefghijk"), "****");
    EXPECT_EQ(AdSettings::masked(""), "****");
}

TEST_F(AdTest, TheAppKeyNeverReachesRecordsOrLogs) {
    // Both test keys contain "KEY", the text that the searches over records and log lines look
    // for.
    const std::string key = "SECRET-KEY-4242";
    ::setenv("KITECITY_AD_APP_KEY", key.c_str(), 1);
    // The reset comes after setenv so that appKey takes its value from the variable just set.
    AdSettings::reset();
    EXPECT_EQ(AdSettings::appKey(), key) << "read from the environment";
    const char* argv[] = {"kitecity", "--headless", "--ad-app-key=OTHER-KEY-77"};
    EXPECT_TRUE(AdSettings::parseArgs(3, argv));
    EXPECT_EQ(AdSettings::appKey(), "OTHER-KEY-77") << "the command line wins";

    LogCapture logs;
    ads().init(*AdSettings::appKey(), nullptr, nullptr);
    // Set between the two init calls, this makes the second one fail, so the failure path's output
    // is searched as well.
    svc.script(AdCall::Init, {AdOutcome::Fail, "bad"});
    ads().init("", nullptr, nullptr);
    AdHandle h = ads().createBanner("unit-b");
    ads().loadBanner(h);
    w.seconds(1);
    // Two inits, a create and a load make at least four records. Stopping here on fewer keeps the
    // indexing below in range.
    ASSERT_GE(svc.records().size(), 4u);
    EXPECT_TRUE(svc.records()[0].keyGiven);
    EXPECT_FALSE(svc.records()[1].keyGiven);
    for (const AdRecord& r : svc.records()) {
        EXPECT_EQ(r.text().find("KEY"), std::string::npos) << r.text();
        EXPECT_EQ(r.detail.find("KEY"), std::string::npos);
    }
    for (const auto& e : logs.entries()) EXPECT_EQ(e.text.find("KEY"), std::string::npos) << e.text;

    ::unsetenv("KITECITY_AD_APP_KEY");
    // Variable and settings are both cleared, so later tests in the process do not inherit either
    // key.
    AdSettings::reset();
    EXPECT_FALSE(AdSettings::hasAppKey()) << "nothing built in";
}
