#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Identifies one banner or interstitial of a service; 0 is never a valid handle.
using AdHandle = std::uint32_t;

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerConfig {
    int width = -1;   // -1: adaptive, full width
    int height = -1;  // -1: the adaptive height for the width
    BannerPosition position = BannerPosition::TopCenter;
};

// Event handlers of a banner. Every handler is optional.
struct BannerEvents {
    std::function<void(const std::string& adUnitId)> loaded;
    std::function<void(const std::string& message)> loadFailed;
    std::function<void(const std::string& adUnitId)> clicked;
};

// Event handlers of an interstitial. Every handler is optional.
struct InterstitialEvents {
    std::function<void(const std::string& adUnitId)> loaded;
    std::function<void(const std::string& message)> loadFailed;
    std::function<void()> displayed;
    std::function<void(const std::string& message)> displayFailed;
    std::function<void()> closed;
};

// The advertising the game uses. Every event arrives on the game thread, at the start of a frame,
// never inside the call that caused it. Handlers are registered before the calls they answer
// (setEvents right after create). After destroy or unregister a handle gets no more events.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void init(const std::string& appKey, std::function<void()> onSuccess,
                      std::function<void(const std::string& message)> onFailure) = 0;
    virtual bool initialized() const = 0;

    virtual AdHandle createBanner(const std::string& adUnitId, const BannerConfig& config = {}) = 0;
    virtual void setBannerEvents(AdHandle banner, BannerEvents events) = 0;
    virtual void loadBanner(AdHandle banner) = 0;
    // Idempotent; a banner shows only once loaded, but may be asked to before.
    virtual void showBanner(AdHandle banner) = 0;
    virtual void hideBanner(AdHandle banner) = 0;
    virtual void destroyBanner(AdHandle banner) = 0;
    virtual bool bannerShown(AdHandle banner) const = 0;

    virtual AdHandle createInterstitial(const std::string& adUnitId) = 0;
    virtual void setInterstitialEvents(AdHandle ad, InterstitialEvents events) = 0;
    virtual void loadInterstitial(AdHandle ad) = 0;
    // Loaded and not shown since.
    virtual bool isReady(AdHandle ad) const = 0;
    virtual void showInterstitial(AdHandle ad) = 0;
    virtual void destroyInterstitial(AdHandle ad) = 0;

    // Drops the handlers of a handle (banner or interstitial) and its undelivered events.
    virtual void unregister(AdHandle handle) = 0;
};

// The service the game uses: the LocalAdService by default; tests may install another (null puts the
// default back). The caller keeps ownership of what it installs.
AdService& ads();
void setAds(AdService* service);

}  // namespace engine
