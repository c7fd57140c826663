#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Module.h"

namespace engine {

class Runtime;

// Scripted answer to one call.
enum class AdOutcome { Succeed, Fail, NeverAnswer };

struct AdScript {
    AdOutcome outcome = AdOutcome::Succeed;
    std::string message = "no fill";  // the failure message
};

// The operations whose answer can be scripted.
enum class AdCall { Init, BannerLoad, InterstitialLoad, InterstitialShow };

// One call or delivered event, for tests. Records never hold the app key nor ad unit ids: a call
// records whether a key was given, events record the handle and failure messages only.
struct AdRecord {
    enum class Kind {
        // calls
        Init, CreateBanner, LoadBanner, ShowBanner, HideBanner, DestroyBanner, CreateInterstitial,
        LoadInterstitial, ShowInterstitial, DestroyInterstitial, Unregister, CloseInterstitial,
        ClickBanner, Ignored,
        // delivered events
        InitSucceeded, InitFailed, BannerLoaded, BannerLoadFailed, BannerClicked, InterstitialLoaded,
        InterstitialLoadFailed, InterstitialDisplayed, InterstitialDisplayFailed, InterstitialClosed,
    };
    Kind kind;
    AdHandle handle = 0;
    double time = 0;     // real (unscaled) time of the call or delivery
    bool keyGiven = false;  // Init only
    std::string detail;  // a failure message, or why a call was ignored
    std::string text() const;
};

const char* adRecordName(AdRecord::Kind k);

// The stand-in advertising service: no network, answers locally.
// - Every answer is queued and delivered at the start of a frame (a RuntimeModule's frameBegin) once
//   `latency` seconds of real time have passed since the call; never inside the call.
// - The outcome of each init / load / show is the next scripted one for that call kind (script()),
//   else the default for the kind (setDefault()), else success.
// - A successful show gives `displayed`, then `closed` after `displayTime` seconds (a negative time
//   waits for closeInterstitial(), the stand-in's "user closed it").
// - isReady is true from the delivery of `loaded` until show() is called.
// - load while a load is pending or while the ad is showing is ignored (recorded as Ignored).
// - show when not ready answers displayFailed("not ready").
// - A repeated init is answered again, by the same rules (next script or default).
// - destroy and unregister drop the handle's queued events; nothing reaches its handlers afterwards.
class LocalAdService : public AdService {
public:
    LocalAdService();
    ~LocalAdService() override;

    // Configuration.
    void setLatency(float seconds) { latency_ = seconds < 0 ? 0 : seconds; }
    float latency() const { return latency_; }
    void setDisplayTime(float seconds) { displayTime_ = seconds; }
    float displayTime() const { return displayTime_; }
    void script(AdCall call, AdScript outcome);
    void setDefault(AdCall call, AdScript outcome);
    // Back to a fresh service: no ads, no queue, no records, default configuration.
    void reset();

    // Stand-in user actions (the window's overlay, tests).
    void closeInterstitial(AdHandle ad);
    void clickBanner(AdHandle banner);

    // Delivers the events that are due at real time `now` (the pump calls it with Time::unscaledTime()).
    void deliver(double now);
    std::size_t pendingEvents() const { return queue_.size(); }

    const std::vector<AdRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // Number of delivered events or calls of that kind.
    int count(AdRecord::Kind k) const;

    // What the window draws.
    bool anyBannerShown() const;
    bool interstitialShowing() const;

    // AdService.
    void init(const std::string& appKey, std::function<void()> onSuccess,
              std::function<void(const std::string& message)> onFailure) override;
    bool initialized() const override { return initialized_; }
    AdHandle createBanner(const std::string& adUnitId, const BannerConfig& config = {}) override;
    void setBannerEvents(AdHandle banner, BannerEvents events) override;
    void loadBanner(AdHandle banner) override;
    void showBanner(AdHandle banner) override;
    void hideBanner(AdHandle banner) override;
    void destroyBanner(AdHandle banner) override;
    bool bannerShown(AdHandle banner) const override;
    AdHandle createInterstitial(const std::string& adUnitId) override;
    void setInterstitialEvents(AdHandle ad, InterstitialEvents events) override;
    void loadInterstitial(AdHandle ad) override;
    bool isReady(AdHandle ad) const override;
    void showInterstitial(AdHandle ad) override;
    void destroyInterstitial(AdHandle ad) override;
    void unregister(AdHandle handle) override;

    const BannerConfig* bannerConfig(AdHandle banner) const;

private:
    enum class Ev { InitOk, InitFail, Loaded, LoadFailed, Clicked, Displayed, DisplayFailed, Closed };
    struct Pending {
        double due;
        std::uint64_t seq;
        AdHandle handle;  // 0 for init
        Ev ev;
        std::string message;
        // Init answers carry the handlers given to that init call.
        std::function<void()> initOk;
        std::function<void(const std::string&)> initFail;
    };
    struct Ad {
        bool banner = false;
        std::string unit;
        BannerConfig config;
        BannerEvents bannerEvents;
        InterstitialEvents interstitialEvents;
        bool loading = false;
        bool loaded = false;
        bool ready = false;
        bool shown = false;    // banner visible / interstitial on screen
        bool showing = false;  // interstitial show pending or on screen
    };
    AdScript next(AdCall call);
    double now() const;
    void queue(AdHandle h, Ev ev, std::string message = {}, double delay = -1);
    void record(AdRecord::Kind k, AdHandle h, std::string detail = {}, bool keyGiven = false);
    void dropQueued(AdHandle h);
    Ad* find(AdHandle h, bool banner);
    const Ad* find(AdHandle h, bool banner) const;

    float latency_ = 0.5f;
    float displayTime_ = 2.0f;
    std::map<AdCall, std::deque<AdScript>> scripts_;
    std::map<AdCall, AdScript> defaults_;
    std::map<AdHandle, Ad> ads_;
    std::vector<Pending> queue_;
    std::vector<AdRecord> records_;
    bool initialized_ = false;
    AdHandle nextHandle_ = 1;
    std::uint64_t seq_ = 0;
};

// The service ads() falls back to (the one the game uses unless another is installed). Tests that use
// it call reset() first: it is program-wide and outlives each runtime, whose clock starts at 0 again.
LocalAdService& defaultAds();

// Drains the ad services' queues at the start of each frame (step 1). Created by the first queued event.
class AdPump : public RuntimeModule {
public:
    explicit AdPump(Runtime&);
    ~AdPump() override;
    void frameBegin() override;
};

}  // namespace engine
