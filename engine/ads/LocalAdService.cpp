/*
 * Simulates an advertising service in-process: calls change a small state per ad, are written to a
 * record list, and have their answers decided by scripted outcomes. An answer is not given inside
 * the call but put in a queue with a due time. AdPump's frameBegin then hands the current time to
 * every live service, whose deliver settles the ad's state, records the event and runs the
 * handler. An ad has to be created before anything else is done with its handle, and an
 * interstitial has to finish loading before a show can succeed.
 */
#include "engine/ads/LocalAdService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Services add themselves here on construction and leave on destruction, so AdPump can reach each
// one whether or not it is the installed one. The vector is completed inside the first service's
// constructor, so at exit it outlives the static default service, whose destructor still uses it.
std::vector<LocalAdService*>& liveServices() {
    static std::vector<LocalAdService*> v;
    return v;
}

AdService*& installed() {
    static AdService* s = nullptr;
    return s;
}

// Called whenever an event is queued, since delivery depends on the pump. With no current Runtime
// nothing happens here and the event waits in the queue until deliver is called.
void ensurePump() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->module<AdPump>();
}

}  // namespace

LocalAdService& defaultAds() {
    static LocalAdService fallback;
    return fallback;
}

AdService& ads() {
    AdService* s = installed();
    return s ? *s : defaultAds();
}

void setAds(AdService* service) { installed() = service; }

// ---------------------------------------------------------------------------------------------

const char* adRecordName(AdRecord::Kind k) {
    using K = AdRecord::Kind;
    // Names of delivered events start with "event ", which tells an answer in the record from the
    // call that led to it.
    switch (k) {
        case K::Init: return "init";
        case K::CreateBanner: return "createBanner";
        case K::LoadBanner: return "loadBanner";
        case K::ShowBanner: return "showBanner";
        case K::HideBanner: return "hideBanner";
        case K::DestroyBanner: return "destroyBanner";
        case K::CreateInterstitial: return "createInterstitial";
        case K::LoadInterstitial: return "loadInterstitial";
        case K::ShowInterstitial: return "showInterstitial";
        case K::DestroyInterstitial: return "destroyInterstitial";
        case K::Unregister: return "unregister";
        case K::CloseInterstitial: return "closeInterstitial";
        case K::ClickBanner: return "clickBanner";
        case K::Ignored: return "ignored";
        case K::InitSucceeded: return "event initSucceeded";
        case K::InitFailed: return "event initFailed";
        case K::BannerLoaded: return "event bannerLoaded";
        case K::BannerLoadFailed: return "event bannerLoadFailed";
        case K::BannerClicked: return "event bannerClicked";
        case K::InterstitialLoaded: return "event interstitialLoaded";
        case K::InterstitialLoadFailed: return "event interstitialLoadFailed";
        case K::InterstitialDisplayed: return "event interstitialDisplayed";
        case K::InterstitialDisplayFailed: return "event interstitialDisplayFailed";
        case K::InterstitialClosed: return "event interstitialClosed";
    }
    return "?";
}

std::string AdRecord::text() const {
    std::string s = adRecordName(kind);
    // Handle 0 belongs to no ad, so init records carry no number. A refused load of handle 7 reads
    // "ignored #7: loadBanner: unknown banner".
    if (handle) s += " #" + std::to_string(handle);
    if (kind == Kind::Init) s += keyGiven ? " (key given)" : " (no key)";
    if (!detail.empty()) s += ": " + detail;
    return s;
}

// ---------------------------------------------------------------------------------------------

LocalAdService::LocalAdService() { liveServices().push_back(this); }

LocalAdService::~LocalAdService() {
    std::erase(liveServices(), this);
    // Without this ads() would go on returning a destroyed service; clearing the pointer brings
    // the default back.
    if (installed() == this) installed() = nullptr;
}

// Queued events are discarded without running their handlers. Handle numbers start again at 1, so
// a handle kept from before a reset may name a different ad afterwards.
void LocalAdService::reset() {
    latency_ = 0.5f;
    displayTime_ = 2.0f;
    scripts_.clear();
    defaults_.clear();
    ads_.clear();
    queue_.clear();
    records_.clear();
    initialized_ = false;
    nextHandle_ = 1;
    seq_ = 0;
}

void LocalAdService::script(AdCall call, AdScript outcome) { scripts_[call].push_back(std::move(outcome)); }

void LocalAdService::setDefault(AdCall call, AdScript outcome) { defaults_[call] = std::move(outcome); }

// Picks the outcome of one call: the oldest scripted outcome for that kind of call, used up as it
// is taken, then the default set for it, which stays in force, then a plain AdScript. With one
// scripted Fail and a default of Succeed, the first load fails and later ones succeed.
AdScript LocalAdService::next(AdCall call) {
    auto it = scripts_.find(call);
    if (it != scripts_.end() && !it->second.empty()) {
        AdScript s = std::move(it->second.front());
        it->second.pop_front();
        return s;
    }
    auto d = defaults_.find(call);
    return d != defaults_.end() ? d->second : AdScript{};
}

// The same clock that AdPump passes to deliver, so due times and delivery times can be compared
// directly.
double LocalAdService::now() const { return Time::unscaledTime(); }

void LocalAdService::record(AdRecord::Kind k, AdHandle h, std::string detail, bool keyGiven) {
    records_.push_back({k, h, now(), keyGiven, std::move(detail)});
}

// A negative delay stands for latency_, while 0 makes the event due at once. Even then it is not
// delivered inside this call: it waits for the next deliver, or for a later pass of the loop if a
// handler queued it during one.
void LocalAdService::queue(AdHandle h, Ev ev, std::string message, double delay) {
    Pending p;
    p.due = now() + (delay < 0 ? latency_ : delay);
    // Calls made in the same frame share a due time; the rising number keeps them in call order.
    p.seq = ++seq_;
    p.handle = h;
    p.ev = ev;
    p.message = std::move(message);
    queue_.push_back(std::move(p));
    ensurePump();
}

void LocalAdService::dropQueued(AdHandle h) {
    std::erase_if(queue_, [h](const Pending& p) { return p.handle == h; });
}

// Gives null for a handle of the other kind as well as for an unknown one, so a banner call cannot
// act on an interstitial. The pointer leads into ads_ and must not be used once the ad is erased.
LocalAdService::Ad* LocalAdService::find(AdHandle h, bool banner) {
    auto it = ads_.find(h);
    return it != ads_.end() && it->second.banner == banner ? &it->second : nullptr;
}

const LocalAdService::Ad* LocalAdService::find(AdHandle h, bool banner) const {
    auto it = ads_.find(h);
    return it != ads_.end() && it->second.banner == banner ? &it->second : nullptr;
}

int LocalAdService::count(AdRecord::Kind k) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [k](const AdRecord& r) { return r.kind == k; }));
}

bool LocalAdService::anyBannerShown() const {
    for (const auto& [h, a] : ads_)
        if (a.banner && a.shown && a.loaded) return true;
    return false;
}

bool LocalAdService::interstitialShowing() const {
    // Goes by shown, which is set when Displayed is delivered, so this is still false just after a
    // successful showInterstitial.
    for (const auto& [h, a] : ads_)
        if (!a.banner && a.shown) return true;
    return false;
}

// The result points into the stored ad, so it is good only until the banner is destroyed or the
// service reset.
const BannerConfig* LocalAdService::bannerConfig(AdHandle banner) const {
    const Ad* a = find(banner, true);
    return a ? &a->config : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Calls

void LocalAdService::init(const std::string& appKey, std::function<void()> onSuccess,
                          std::function<void(const std::string&)> onFailure) {
    // Only whether a key was given is kept; the key itself goes nowhere.
    record(AdRecord::Kind::Init, 0, {}, !appKey.empty());
    const AdScript s = next(AdCall::Init);
    // Neither callback will run, and initialized_ stays as it was.
    if (s.outcome == AdOutcome::NeverAnswer) return;
    // Built by hand rather than through queue() because the callbacks travel with the event: there
    // is no ad to look them up in at delivery.
    Pending p;
    p.due = now() + latency_;
    p.seq = ++seq_;
    p.handle = 0;
    p.ev = s.outcome == AdOutcome::Succeed ? Ev::InitOk : Ev::InitFail;
    p.message = s.message;
    p.initOk = std::move(onSuccess);
    p.initFail = std::move(onFailure);
    queue_.push_back(std::move(p));
    ensurePump();
}

AdHandle LocalAdService::createBanner(const std::string& adUnitId, const BannerConfig& config) {
    const AdHandle h = nextHandle_++;
    Ad& a = ads_[h];
    a.banner = true;
    a.unit = adUnitId;
    a.config = config;
    record(AdRecord::Kind::CreateBanner, h);
    return h;
}

void LocalAdService::setBannerEvents(AdHandle banner, BannerEvents events) {
    if (Ad* a = find(banner, true)) a->bannerEvents = std::move(events);
}

void LocalAdService::loadBanner(AdHandle banner) {
    Ad* a = find(banner, true);
    if (!a) {
        record(AdRecord::Kind::Ignored, banner, "loadBanner: unknown banner");
        return;
    }
    if (a->loading) {
        record(AdRecord::Kind::Ignored, banner, "loadBanner: already loading");
        return;
    }
    record(AdRecord::Kind::LoadBanner, banner);
    const AdScript s = next(AdCall::BannerLoad);
    // Leaves before loading is set. No answer will come to clear the flag, so setting it would
    // make every later load be ignored as "already loading".
    if (s.outcome == AdOutcome::NeverAnswer) return;
    a->loading = true;
    queue(banner, s.outcome == AdOutcome::Succeed ? Ev::Loaded : Ev::LoadFailed, s.message);
}

void LocalAdService::showBanner(AdHandle banner) {
    Ad* a = find(banner, true);
    if (!a) return;
    record(AdRecord::Kind::ShowBanner, banner);
    // Only the wish is noted. bannerShown also asks for loaded, so a banner shown before its load
    // finishes appears when Loaded is delivered.
    a->shown = true;
}

void LocalAdService::hideBanner(AdHandle banner) {
    Ad* a = find(banner, true);
    if (!a) return;
    record(AdRecord::Kind::HideBanner, banner);
    a->shown = false;
}

bool LocalAdService::bannerShown(AdHandle banner) const {
    const Ad* a = find(banner, true);
    return a && a->shown && a->loaded;
}

void LocalAdService::destroyBanner(AdHandle banner) {
    if (!find(banner, true)) return;
    record(AdRecord::Kind::DestroyBanner, banner);
    // Events still queued go with the ad, so none of its handlers runs after this call.
    dropQueued(banner);
    ads_.erase(banner);
}

void LocalAdService::clickBanner(AdHandle banner) {
    Ad* a = find(banner, true);
    // A banner that is hidden or not yet loaded cannot be clicked, and such an attempt leaves no
    // record.
    if (!a || !bannerShown(banner)) return;
    record(AdRecord::Kind::ClickBanner, banner);
    queue(banner, Ev::Clicked, {}, 0);
}

AdHandle LocalAdService::createInterstitial(const std::string& adUnitId) {
    const AdHandle h = nextHandle_++;
    Ad& a = ads_[h];
    a.banner = false;
    a.unit = adUnitId;
    record(AdRecord::Kind::CreateInterstitial, h);
    return h;
}

void LocalAdService::setInterstitialEvents(AdHandle ad, InterstitialEvents events) {
    if (Ad* a = find(ad, false)) a->interstitialEvents = std::move(events);
}

void LocalAdService::loadInterstitial(AdHandle ad) {
    Ad* a = find(ad, false);
    if (!a) {
        record(AdRecord::Kind::Ignored, ad, "loadInterstitial: unknown interstitial");
        return;
    }
    // showing covers the time from an accepted show call to the close, including the wait before
    // Displayed, so a load cannot slip in between.
    if (a->loading || a->showing) {
        record(AdRecord::Kind::Ignored, ad, a->loading ? "loadInterstitial: already loading" : "loadInterstitial: showing");
        return;
    }
    record(AdRecord::Kind::LoadInterstitial, ad);
    const AdScript s = next(AdCall::InterstitialLoad);
    if (s.outcome == AdOutcome::NeverAnswer) return;
    a->loading = true;
    queue(ad, s.outcome == AdOutcome::Succeed ? Ev::Loaded : Ev::LoadFailed, s.message);
}

bool LocalAdService::isReady(AdHandle ad) const {
    const Ad* a = find(ad, false);
    return a && a->ready;
}

void LocalAdService::showInterstitial(AdHandle ad) {
    Ad* a = find(ad, false);
    if (!a) return;
    record(AdRecord::Kind::ShowInterstitial, ad);
    if (!a->ready) {
        // Refused through the queue like any other answer, so the caller's handler runs later and
        // not inside showInterstitial. No scripted outcome is used up, since next() has not been
        // called yet.
        queue(ad, Ev::DisplayFailed, "not ready");
        return;
    }
    a->ready = false;  // shown once per load
    const AdScript s = next(AdCall::InterstitialShow);
    // ready is already cleared and showing not yet set, so the ad can be loaded again even though
    // this show gets no answer.
    if (s.outcome == AdOutcome::NeverAnswer) return;
    if (s.outcome == AdOutcome::Fail) {
        queue(ad, Ev::DisplayFailed, s.message);
        return;
    }
    // Set at the call, whereas shown waits for Displayed. With the values reset() gives, a show at
    // 10.0 is displayed at 10.5 and, if delivered exactly then, closes at 12.5.
    a->showing = true;
    queue(ad, Ev::Displayed);
}

void LocalAdService::closeInterstitial(AdHandle ad) {
    Ad* a = find(ad, false);
    // Before Displayed has been delivered there is nothing on screen to close, so the call is
    // dropped.
    if (!a || !a->shown) return;
    record(AdRecord::Kind::CloseInterstitial, ad);
    // Closing by hand replaces a timed close still queued.
    std::erase_if(queue_, [ad](const Pending& p) { return p.handle == ad && p.ev == Ev::Closed; });
    queue(ad, Ev::Closed, {}, 0);
}

void LocalAdService::destroyInterstitial(AdHandle ad) {
    if (!find(ad, false)) return;
    record(AdRecord::Kind::DestroyInterstitial, ad);
    dropQueued(ad);
    ads_.erase(ad);
}

// Silences an ad without removing it, unlike the destroy calls: the handle stays valid, and new
// handlers can be set. A dropped Loaded never marks the ad as loaded, so it needs another load.
// The call is recorded even for an unknown handle.
void LocalAdService::unregister(AdHandle handle) {
    record(AdRecord::Kind::Unregister, handle);
    dropQueued(handle);
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    Ad& a = it->second;
    a.bannerEvents = {};
    a.interstitialEvents = {};
    // The answers just dropped will never come: settle the state they would have settled, so the ad
    // can be loaded and shown again later.
    a.loading = false;
    // True only for an interstitial whose Displayed or Closed may just have been dropped. A
    // banner's shown is left alone.
    if (a.showing) {
        a.showing = false;
        a.shown = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Delivery

void LocalAdService::deliver(double t) {
    if (queue_.empty()) return;
    // Due events in time order, then call order. Handlers may call back into the service (queueing more,
    // destroying ads), so each event is taken out of the queue before its handler runs.
    for (;;) {
        // Each pass searches the whole queue afresh, because a handler may have added or removed
        // entries and so invalidated any iterator kept from the last pass.
        auto it = queue_.end();
        // Finds the earliest due event, the lower seq winning a tie. The 1e-9 allowance lets an
        // event through when rounding puts its due time a hair after t.
        for (auto i = queue_.begin(); i != queue_.end(); ++i)
            if (i->due <= t + 1e-9 && (it == queue_.end() || i->due < it->due || (i->due == it->due && i->seq < it->seq)))
                it = i;
        if (it == queue_.end()) return;
        Pending p = std::move(*it);
        queue_.erase(it);

        using K = AdRecord::Kind;
        if (p.ev == Ev::InitOk || p.ev == Ev::InitFail) {
            if (p.ev == Ev::InitOk) {
                // Set before the callback, so code running in it already sees the service as
                // initialized.
                initialized_ = true;
                record(K::InitSucceeded, 0);
                if (p.initOk) p.initOk();
            } else {
                record(K::InitFailed, 0, p.message);
                if (p.initFail) p.initFail(p.message);
            }
            continue;
        }
        auto ai = ads_.find(p.handle);
        if (ai == ads_.end()) continue;  // destroyed: dropped (normally already removed from the queue)
        Ad& a = ai->second;
        const std::string unit = a.unit;  // the handler may destroy the ad
        if (a.banner) {
            BannerEvents ev = a.bannerEvents;  // a copy: the handler may replace or drop them
            switch (p.ev) {
                // In each case state and record are settled first and the handler runs last. The
                // handler may then load again, as loading is already false, or destroy the ad,
                // after which the reference a must not be touched.
                case Ev::Loaded:
                    a.loading = false;
                    a.loaded = true;
                    record(K::BannerLoaded, p.handle);
                    if (ev.loaded) ev.loaded(unit);
                    break;
                // loaded is left alone: a banner loaded earlier still counts as shown when a
                // reload fails.
                case Ev::LoadFailed:
                    a.loading = false;
                    record(K::BannerLoadFailed, p.handle, p.message);
                    if (ev.loadFailed) ev.loadFailed(p.message);
                    break;
                case Ev::Clicked:
                    record(K::BannerClicked, p.handle);
                    if (ev.clicked) ev.clicked(unit);
                    break;
                default: break;
            }
            continue;
        }
        // Copied like the banner's handlers: a handler that destroys its own ad would otherwise
        // destroy the function object while it runs.
        InterstitialEvents ev = a.interstitialEvents;
        switch (p.ev) {
            case Ev::Loaded:
                a.loading = false;
                a.loaded = true;
                a.ready = true;
                record(K::InterstitialLoaded, p.handle);
                if (ev.loaded) ev.loaded(unit);
                break;
            case Ev::LoadFailed:
                a.loading = false;
                record(K::InterstitialLoadFailed, p.handle, p.message);
                if (ev.loadFailed) ev.loadFailed(p.message);
                break;
            case Ev::Displayed: {
                a.shown = true;
                record(K::InterstitialDisplayed, p.handle);
                // Queued before the handler runs, so a handler that calls closeInterstitial finds
                // this timed close and replaces it, and one that destroys the ad removes it. A
                // negative displayTime_ queues no close, leaving the ad up until something else
                // ends it.
                if (displayTime_ >= 0) queue(p.handle, Ev::Closed, {}, displayTime_);
                if (ev.displayed) ev.displayed();
                break;
            }
            case Ev::DisplayFailed:
                a.showing = false;
                record(K::InterstitialDisplayFailed, p.handle, p.message);
                if (ev.displayFailed) ev.displayFailed(p.message);
                break;
            case Ev::Closed:
                a.shown = false;
                a.showing = false;
                record(K::InterstitialClosed, p.handle);
                if (ev.closed) ev.closed();
                break;
            default: break;
        }
    }
}

// ---------------------------------------------------------------------------------------------

AdPump::AdPump(Runtime&) {}
AdPump::~AdPump() = default;

void AdPump::frameBegin() {
    const double t = Time::unscaledTime();
    // Index loop over a copy-free list: a handler may create or destroy a service only in tests.
    auto& v = liveServices();
    // Indexing and rereading the size keep the loop valid if a handler's new service makes the
    // vector grow; that service is then served in this same frame, with the same t.
    for (std::size_t i = 0; i < v.size(); ++i) v[i]->deliver(t);
}

}  // namespace engine
