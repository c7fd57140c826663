/*
 * Checks how numbers and money become text, first under the "C" conventions, then after a request
 * for a missing locale, then under a real one. Locale::set() makes a choice that the later format
 * calls share, so the fixture puts "C" back around each test. The expected texts pin down rounding
 * as well as layout: halves go away from zero, and a value that rounds to zero carries no minus
 * sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "engine/platform/Locale.h"
#include "engine/platform/Log.h"

using engine::Locale;

namespace {

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::set("C"); }
    void TearDown() override { Locale::set("C"); }
};

TEST_F(LocaleTest, MoneyUnderTheCLocaleIsDollarsWithTwoDecimals) {
    struct Case { double v; const char* text; };
    // 2.675 is stored as slightly less than that, so rounding the binary value would give 2.67;
    // the expected $2.68 means the decimal digits are what is rounded. 9.995 is the same case,
    // with a carry into the tens.
    const Case cases[] = {
        {15, "$15.00"},       {-3.5, "-$3.50"},        {0, "$0.00"},
        {-0.0, "$0.00"},      {-0.004, "$0.00"},       {0.005, "$0.01"},
        {2.675, "$2.68"},     {-2.675, "-$2.68"},      {1234567.891, "$1234567.89"},
        {9.995, "$10.00"},    {1e-9, "$0.00"},         {100000000000.0, "$100000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::formatMoney(c.v), c.text) << c.v;
    EXPECT_EQ(Locale::current(), "C");
}

TEST_F(LocaleTest, DecimalsRoundHalvesAwayFromZeroAndNeverShowMinusZero) {
    struct Case { float v; const char* text; };
    // 0.45f is stored as about 0.44999999 yet must give 0.5. 0.25f is an exact half, which
    // rounding to even would show as 0.2. 123456789.0f is stored as 123456792, and its shortest
    // float digits give 123456790.
    const Case cases[] = {
        {0.05f, "0.1"},   {-0.05f, "-0.1"}, {-0.04f, "0.0"}, {0.04f, "0.0"}, {-0.0f, "0.0"},
        {0.45f, "0.5"},   {0.15f, "0.2"},   {0.25f, "0.3"},  {-0.25f, "-0.3"}, {9.95f, "10.0"},
        {-9.96f, "-10.0"}, {12.34f, "12.3"}, {1e-30f, "0.0"}, {123456789.0f, "123456790.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::format1(c.v), c.text) << c.v;

    EXPECT_EQ(Locale::formatFixed(2.5, 0), "3");
    EXPECT_EQ(Locale::formatFixed(-2.5, 0), "-3");
    EXPECT_EQ(Locale::formatFixed(-0.4, 0), "0");
    EXPECT_EQ(Locale::formatFixed(1.005, 2), "1.01");
    EXPECT_EQ(Locale::formatFixed(-0.0049, 2), "0.00");
    EXPECT_EQ(Locale::formatFixed(0.0005, 3), "0.001");
    EXPECT_EQ(Locale::formatFixed(999.9996, 3), "1000.000");
    EXPECT_EQ(Locale::formatFixed(7, 4), "7.0000");
    EXPECT_EQ(Locale::formatFixed(1e-7, 3), "0.000");
    EXPECT_EQ(Locale::formatFixed(std::nan(""), 1), "NaN");
    EXPECT_EQ(Locale::formatFixed(-std::numeric_limits<double>::infinity(), 1), "-Infinity");
}

TEST_F(LocaleTest, AMissingLocaleFallsBackToC) {
    engine::LogCapture log;
    Locale::set("xx_NOWHERE.UTF-8");
    EXPECT_EQ(Locale::current(), "C");
    EXPECT_EQ(Locale::formatMoney(-3.5), "-$3.50");
    EXPECT_EQ(Locale::format1(0.05f), "0.1");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "xx_NOWHERE"));
}

TEST_F(LocaleTest, ARealLocaleUsesItsSymbolAndSeparators) {
    const char* names[] = {"pt_BR.UTF-8", "pt_BR.utf8", "en_US.UTF-8", "en_US.utf8"};
    for (const char* name : names) {
        std::locale loc;
        try {
            // The constructor throws when the system lacks the locale, and the next name is tried.
            loc = std::locale(name);
        } catch (const std::runtime_error&) {
            continue;
        }
        Locale::set(name);
        SCOPED_TRACE(name);
        const auto& mp = std::use_facet<std::moneypunct<char, false>>(loc);
        const std::string money = Locale::formatMoney(-1234.5);
        EXPECT_NE(money.find(mp.curr_symbol()), std::string::npos) << money;
        EXPECT_NE(money.find(std::string(1, mp.decimal_point()) + "50"), std::string::npos) << money;
        EXPECT_NE(money.find('-'), std::string::npos) << money;
        if (std::string(name).rfind("pt_BR", 0) == 0) {
            EXPECT_NE(money.find("1.234,50"), std::string::npos) << money;
            EXPECT_EQ(Locale::format1(-0.05f), "-0,1");
        } else {
            EXPECT_EQ(money, "-$1,234.50");
            EXPECT_EQ(Locale::formatMoney(15), "$15.00");
        }
        // One installed locale is enough, so the skip below is reached only when none of the names
        // loads.
        return;
    }
    GTEST_SKIP() << "no real locale installed";
}

} // namespace
