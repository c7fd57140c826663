/*
 * Turns the argument list into Options in one pass from left to right, and holds the usage text.
 * Each argument is split into a name and an optional inline value, a chain of comparisons picks
 * the field, and two local helpers do the checks shared by options with a value and by switches.
 * The first problem ends the pass with false and a message; fields set before it keep their new
 * values. A repeated option overwrites the earlier one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

const char* usage() {
    return "usage: kitecity [--headless] [--seconds N] [--seed S] [--scene NAME] [--data-dir DIR] [--no-save]\n"
           "                [--dev] [--dump] [--script FILE] [--autoplay] [--screenshot FILE]\n"
           "                [--ad-app-key KEY] [--ad-banner-id ID] [--ad-interstitial-id ID]\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is "--name value"; only the name is ever repeated in a message.
        const std::string& arg = args[i];
        // For --seed=3 eq is 6, so the name is --seed and the value 3. Without '=' eq is npos and
        // substr keeps the whole argument.
        const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string a = arg.substr(0, eq);
        const bool inlineValue = eq != std::string::npos;
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = arg.substr(eq + 1);
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Moving i on keeps the loop from reading the value as an option. A next argument
                // that starts with -- is not taken, so such a value must follow '='; --seconds -1
                // does get here and fails the range check.
                out = args[++i];
            } else {
                error = "option " + a + " needs a value";
                return false;
            }
            if (out.empty()) {
                error = "option " + a + " needs a value (it is empty)";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& out) {
            if (inlineValue) {
                error = "option " + a + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            if (!flag(o.headless)) return false;
        } else if (a == "--dev") {
            if (!flag(o.dev)) return false;
        } else if (a == "--dump") {
            if (!flag(o.dump)) return false;
        } else if (a == "--autoplay") {
            if (!flag(o.autoplay)) return false;
        } else if (a == "--no-save") {
            if (!flag(o.noSave)) return false;
        } else if (a == "--help" || a == "-h") {
            if (!flag(o.help)) return false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double d = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), d);
            // The end pointer test refuses trailing text such as 12s, and isfinite refuses the inf
            // and nan that from_chars accepts. 0 and 1e7 themselves pass.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d) || d < 0 || d > 1e7) {
                error = "bad value for --seconds: " + v;
                return false;
            }
            o.seconds = d;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t s = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            // An unsigned parse takes no minus sign, and a number too large for 64 bits sets ec.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "bad value for --seed: " + v;
                return false;
            }
            o.seed = s;
            // Tells an explicit --seed 0 from no seed at all.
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
            // Without what follows '=': a misspelt --ad-* option may carry a secret too.
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
