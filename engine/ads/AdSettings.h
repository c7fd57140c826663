#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The advertising account settings. Nothing is built in: the app key comes from `--ad-app-key KEY`
// (applied by the executable through setAppKey) or else the environment variable KITECITY_AD_APP_KEY,
// read once on first use; ad unit ids likewise from `--ad-banner-id` / `--ad-interstitial-id` or
// KITECITY_AD_BANNER_ID / KITECITY_AD_INTERSTITIAL_ID. None of these values is ever logged or
// recorded; code that reports on them says only whether they were given.
class AdSettings {
public:
    static const std::optional<std::string>& appKey();
    static const std::optional<std::string>& bannerId();
    static const std::optional<std::string>& interstitialId();
    static bool hasAppKey() { return appKey().has_value(); }

    // Injection (command line, tests). An empty value counts as not given.
    static void setAppKey(std::optional<std::string> key);
    static void setBannerId(std::optional<std::string> id);
    static void setInterstitialId(std::optional<std::string> id);
    // Takes the three options out of a command line (value as the next argument or after '=');
    // returns true when one was found. Other arguments are left alone.
    static bool parseArgs(int argc, const char* const* argv);
    // An id as it may appear in a log line: only its last four characters, and nothing of an id
    // shorter than twelve ("****2f9c").
    static std::string masked(std::string_view id);
    // Forget everything; the environment is read again on next use.
    static void reset();
};

}  // namespace engine
