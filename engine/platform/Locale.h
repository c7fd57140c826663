#pragma once

#include <string>

namespace engine {

// Money and decimal formatting in one place.
//
// Money follows the monetary locale chosen with set(): its currency symbol, sign placement and
// separators, always with two decimals. Under the C locale (or a locale that is not installed, or
// one without a currency symbol) money is "$" with two decimals: "$15.00", "-$3.50".
//
// Decimal readouts ("0.0" patterns) use the locale's decimal point, no grouping. All rounding is
// half away from zero on the number as written (its shortest round-trip decimal form), so 0.45f
// reads "0.5" although its binary value is slightly below 0.45; and a value that rounds to zero
// never prints a minus sign.
class Locale {
public:
    // "C", "pt_BR.UTF-8", ...; "" takes the first non-empty of LC_ALL, LC_MONETARY, LANG.
    static void set(const std::string& name);
    // The locale actually in use ("C" after a fallback).
    static std::string current();

    static std::string formatMoney(double v);
    static std::string format1(float v);
    static std::string formatFixed(double v, int decimals);
};

} // namespace engine
