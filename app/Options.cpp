#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

const char* usage() {
    return "usage: kitecity [--headless] [--seconds N] [--seed S] [--scene NAME] [--data-dir DIR] [--dev]\n"
           "                [--dump] [--script FILE] [--autoplay] [--screenshot FILE] [--ad-app-key KEY]\n"
           "                [--ad-banner-id ID] [--ad-interstitial-id ID]\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double d = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), d);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d) || d < 0 || d > 1e7) {
                error = "bad value for --seconds: " + v;
                return false;
            }
            o.seconds = d;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t s = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "bad value for --seed: " + v;
                return false;
            }
            o.seed = s;
            o.seeded = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--ad-app-key") {
            if (!value(o.adAppKey)) return false;
        } else if (a == "--ad-banner-id") {
            if (!value(o.adBannerId)) return false;
        } else if (a == "--ad-interstitial-id") {
            if (!value(o.adInterstitialId)) return false;
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
