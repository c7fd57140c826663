/*
 * Keeps the three advertising ids in one function-local static. The getters and setters all go
 * through loaded(), which reads the environment once, so a value set by hand replaces the
 * environment's and is not overwritten by it later. parseArgs feeds the same setters from the
 * command line, and reset returns to the unread state.
 */
#include "engine/ads/AdSettings.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

struct Values {
    // Separate from the values because an absent variable also leaves nullopt, which could not be
    // told from "not read yet".
    bool loaded = false;
    std::optional<std::string> key, banner, interstitial;
};

Values& values() {
    static Values v;
    return v;
}

std::optional<std::string> fromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

Values& loaded() {
    Values& v = values();
    if (!v.loaded) {
        v.loaded = true;
        v.key = fromEnv("KITECITY_AD_APP_KEY");
        v.banner = fromEnv("KITECITY_AD_BANNER_ID");
        v.interstitial = fromEnv("KITECITY_AD_INTERSTITIAL_ID");
    }
    return v;
}

// An empty value set by hand clears the setting, even one the environment supplied.
std::optional<std::string> nonEmpty(std::optional<std::string> s) {
    if (s && s->empty()) return std::nullopt;
    return s;
}

}  // namespace

const std::optional<std::string>& AdSettings::appKey() { return loaded().key; }
const std::optional<std::string>& AdSettings::bannerId() { return loaded().banner; }
const std::optional<std::string>& AdSettings::interstitialId() { return loaded().interstitial; }

void AdSettings::setAppKey(std::optional<std::string> key) { loaded().key = nonEmpty(std::move(key)); }
void AdSettings::setBannerId(std::optional<std::string> id) { loaded().banner = nonEmpty(std::move(id)); }
void AdSettings::setInterstitialId(std::optional<std::string> id) { loaded().interstitial = nonEmpty(std::move(id)); }

std::string AdSettings::masked(std::string_view id) {
    constexpr std::size_t kShown = 4, kMinLength = 12;
    std::string out = "****";
    // Twelve characters such as abcdefgh2f9c give ****2f9c; eleven give just ****.
    if (id.size() >= kMinLength) out += id.substr(id.size() - kShown);
    return out;
}

bool AdSettings::parseArgs(int argc, const char* const* argv) {
    struct Opt {
        std::string_view name;
        void (*set)(std::optional<std::string>);
    };
    static const Opt opts[] = {
        {"--ad-app-key", &AdSettings::setAppKey},
        {"--ad-banner-id", &AdSettings::setBannerId},
        {"--ad-interstitial-id", &AdSettings::setInterstitialId},
    };
    bool found = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        for (const Opt& o : opts) {
            // ++i consumes the value so it is not matched as an option itself; an option name in
            // last place has no value and is passed over.
            if (a == o.name && i + 1 < argc) {
                o.set(std::string(argv[++i]));
                found = true;
                break;
            }
            // The size test comes first so that indexing the '=' position stays in range.
            if (a.size() > o.name.size() && a.substr(0, o.name.size()) == o.name && a[o.name.size()] == '=') {
                o.set(std::string(a.substr(o.name.size() + 1)));
                found = true;
                break;
            }
        }
    }
    return found;
}

void AdSettings::reset() { values() = Values{}; }

}  // namespace engine
