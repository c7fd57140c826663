// The command line: values after a space or '=', and the one-line errors, which never repeat an
// advertising secret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

struct Parsed {
    bool ok;
    app::Options o;
    std::string error;
};

// The argument list starts at the first option, with no program name before it. The error text is
// kept beside the result, so a test can print it whichever way the parse went.
Parsed parse(std::vector<std::string> args) {
    Parsed p;
    p.ok = app::parseOptions(args, p.o, p.error);
    return p;
}

TEST(Options, ValuesFollowASpaceOrAnEqualsSign) {
    // Both forms are mixed on purpose: --seed takes 7 from its own argument and --seconds takes
    // the next one, while --headless must leave --seed=7 to be read as an option.
    Parsed p = parse({"--headless", "--seed=7", "--seconds", "2.5", "--data-dir=/tmp/x", "--no-save",
                      "--ad-app-key=KEY-1", "--ad-banner-id", "B-2"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.o.headless);
    EXPECT_EQ(p.o.seed, 7u);
    EXPECT_TRUE(p.o.seeded);
    // Plain equality holds because 2.5 is exact in binary.
    EXPECT_EQ(*p.o.seconds, 2.5);
    EXPECT_EQ(p.o.dataDir, "/tmp/x");
    EXPECT_TRUE(p.o.noSave);
    EXPECT_EQ(p.o.adAppKey, "KEY-1");
    EXPECT_EQ(p.o.adBannerId, "B-2");
}

TEST(Options, BadInputGivesOneLineThatNeverRepeatsASecret) {
    struct Row {
        std::vector<std::string> args;
        // Null marks a row that must parse.
        const char* error;
    };
    // An option name is not accepted as a value, so --script followed by --headless counts as
    // missing its value. A rejected number is quoted back, but an unknown option is reported only
    // up to its equals sign.
    const Row rows[] = {
        {{"--data-dir", ""}, "option --data-dir needs a value (it is empty)"},
        {{"--data-dir="}, "option --data-dir needs a value (it is empty)"},
        {{"--data-dir"}, "option --data-dir needs a value"},
        {{"--script", "--headless"}, "option --script needs a value"},
        {{"--seconds=-1"}, "bad value for --seconds: -1"},
        {{"--headless=1"}, "option --headless takes no value"},
        {{"--ad-app-key=SECRET-9"}, nullptr},  // valid
        {{"--ad-app-key="}, "option --ad-app-key needs a value (it is empty)"},
        {{"--ad-app-kee=SECRET-9"}, "unknown option: --ad-app-kee"},
        {{"--ad-interstitial=SECRET-9"}, "unknown option: --ad-interstitial"},
        {{"--colour=blue"}, "unknown option: --colour"},
        {{"stray"}, "unknown option: stray"},
    };
    for (const Row& r : rows) {
        Parsed p = parse(r.args);
        SCOPED_TRACE(r.args[0]);
        EXPECT_EQ(p.ok, r.error == nullptr) << p.error;
        if (r.error) {
            EXPECT_EQ(p.error, r.error);
        }
        // Checked for the valid row too.
        EXPECT_EQ(p.error.find("SECRET"), std::string::npos) << p.error;
    }
}

}  // namespace
