#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seeded = false;
    std::string scene = "Boot";
    std::string dataDir;
    bool noSave = false;  // play on the stored progress without writing it
    bool dev = false;
    bool dump = false;
    bool autoplay = false;
    std::string script;
    std::string screenshot;
    std::string adAppKey;
    std::string adBannerId;
    std::string adInterstitialId;
    bool help = false;
};

// Parses the command line; on a bad option or value returns false with a one-line message. A value
// comes as the next argument or after '=' (--seed=3). The message never repeats the value of an
// --ad-* option: those are account secrets.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error);
const char* usage();

}  // namespace app
