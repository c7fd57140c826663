/*
 * Turns numbers into money and decimal text using punctuation held in one shared Punct.
 * Locale::set fills that record from a system locale or leaves it at its C defaults, and later
 * format calls read it. Both kinds of output first go through roundDecimal, which works on decimal
 * digits as text; money then adds grouping, symbol and sign, while plain numbers add only a minus
 * and the decimal point.
 */
#include "engine/platform/Locale.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The defaults are the C fallback in full, so a fresh Punct is ready to use: sign, symbol, value
// gives "-$3.50".
struct Punct {
    std::string name = "C";
    // Money
    std::string symbol = "$";
    char decimal = '.';
    char thousands = ',';
    std::string grouping; // as std::moneypunct::grouping(); empty = no grouping
    std::money_base::pattern pos{{std::money_base::sign, std::money_base::symbol,
                                  std::money_base::value, std::money_base::none}};
    std::money_base::pattern neg = pos;
    std::string positiveSign;
    std::string negativeSign = "-";
    // Decimal readouts
    char numberDecimal = '.';
};

Punct& punct() {
    static Punct p;
    return p;
}

// The name found here supplies the decimal point of plain numbers as well; LC_NUMERIC is not
// consulted.
std::string fromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

// A magnitude rounded to a number of decimals: integer digits and fraction digits.
struct Rounded {
    // The whole part has no leading zeros except a lone "0", and the fraction has exactly the
    // number of digits asked for, after clamping.
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Rounds half away from zero on the shortest decimal form that reads back as the same value, so a
// value written as 0.45 rounds as 0.45 and not as its binary neighbour 0.4499999.
template <class T>
Rounded roundDecimal(T v, int decimals) {
    // For 0.45f and one decimal, to_chars gives "4.5e-01": digits "45", exponent -1, point 0. One
    // digit is kept, the next is '5', so "4" becomes "5" and the result is "0.5".
    decimals = std::clamp(decimals, 0, 40);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, ec == std::errc{} ? static_cast<size_t>(end - buf) : 0);

    Rounded r;
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    const size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e)) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
        std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    }
    if (digits.empty()) digits = "0";

    // The decimal point sits after `point` digits.
    int point = exponent + 1;
    // Zeros in front make the digits start right at the decimal point: 0.00123 has digits "123"
    // and point -2, which become "00123" and point 0.
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    const size_t keep = static_cast<size_t>(point + decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    // The carry runs leftward through the nines. 9.96 to one decimal keeps "99", which turns into
    // "00"; the loop runs off the front, so a '1' is added and the point moves right, giving
    // "10.0". With no digits kept, as for 0.5 to zero decimals, the same path gives "1".
    if (roundUp) {
        size_t i = digits.size();
        for (; i > 0; --i) {
            if (digits[i - 1] == '9') {
                digits[i - 1] = '0';
            } else {
                ++digits[i - 1];
                break;
            }
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    r.whole = digits.substr(0, static_cast<size_t>(point));
    r.fraction = digits.substr(static_cast<size_t>(point));
    // The whole part is empty when the point is 0, and then reads "0".
    const size_t firstNonZero = r.whole.find_first_not_of('0');
    r.whole = firstNonZero == std::string::npos ? "0" : r.whole.substr(firstNonZero);
    // Never "-0.0": a value that rounds to zero has no sign.
    r.negative = negative && digits.find_first_not_of('0') != std::string::npos;
    return r;
}

// Each byte of grouping is a group length counted from the right, and the last one repeats.
// Lengths 3 then 2 cut "1234567" into 3, 2 and 2 digits, giving "12,34,567" with a comma.
std::string group(const std::string& whole, char sep, const std::string& grouping) {
    if (grouping.empty()) return whole;
    std::string out;
    size_t remaining = whole.size();
    size_t gi = 0;
    std::vector<size_t> cuts; // group lengths from the right
    while (remaining > 0) {
        const int g = static_cast<unsigned char>(grouping[std::min(gi, grouping.size() - 1)]);
        // Zero or CHAR_MAX ends the grouping, and the rest stays in one piece. The >= keeps "123"
        // from getting a separator in front.
        if (g <= 0 || g == CHAR_MAX || static_cast<size_t>(g) >= remaining) {
            cuts.push_back(remaining);
            break;
        }
        cuts.push_back(static_cast<size_t>(g));
        remaining -= static_cast<size_t>(g);
        ++gi;
    }
    // The cuts were collected from the right, so they are walked backwards to copy the text from
    // the left.
    size_t pos = 0;
    for (size_t i = cuts.size(); i > 0; --i) {
        if (pos > 0) out.push_back(sep);
        out.append(whole, pos, cuts[i - 1]);
        pos += cuts[i - 1];
    }
    return out;
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// T stays float for a float. Widened to double first, 0.45f would print its longer digits,
// 0.4499999..., and round to "0.4".
template <class T>
std::string formatNumber(T v, int decimals) {
    if (!std::isfinite(v)) return nonFinite(static_cast<double>(v));
    const Rounded r = roundDecimal(v, decimals);
    std::string out;
    if (r.negative) out.push_back('-');
    out += r.whole;
    if (!r.fraction.empty()) {
        out.push_back(punct().numberDecimal);
        out += r.fraction;
    }
    return out;
}

} // namespace

// The new settings are built aside and put in place in one step at the end, so a locale that fails
// to load leaves no mix of old and new values.
void Locale::set(const std::string& name) {
    const std::string wanted = name.empty() ? fromEnvironment() : name;
    Punct p; // the C fallback
    if (wanted != "C" && wanted != "POSIX") {
        try {
            const std::locale loc(wanted);
            const auto& money = std::use_facet<std::moneypunct<char, false>>(loc);
            const auto& numbers = std::use_facet<std::numpunct<char>>(loc);
            p.name = wanted;
            p.numberDecimal = numbers.decimal_point();
            // A locale without a currency symbol (C.UTF-8, for one) keeps the "$" fallback.
            if (!money.curr_symbol().empty()) {
                p.symbol = money.curr_symbol();
                p.decimal = money.decimal_point();
                p.thousands = money.thousands_sep();
                p.grouping = money.grouping();
                p.pos = money.pos_format();
                p.neg = money.neg_format();
                p.positiveSign = money.positive_sign();
                p.negativeSign = money.negative_sign();
                // Without a sign, a negative amount would look the same as a positive one.
                if (p.negativeSign.empty()) p.negativeSign = "-";
            }
        } catch (const std::runtime_error&) {
            Log::warning("locale '" + wanted + "' is not installed; formatting with the C locale");
            // Discards whatever was filled in before the exception, the name included.
            p = Punct{};
        }
    }
    punct() = std::move(p);
}

std::string Locale::current() { return punct().name; }

std::string Locale::formatMoney(double v) {
    if (!std::isfinite(v)) return nonFinite(v);
    const Punct& p = punct();
    const Rounded r = roundDecimal(v, 2);
    std::string value = group(r.whole, p.thousands, p.grouping);
    value.push_back(p.decimal);
    value += r.fraction;

    // The sign is chosen after rounding, so -0.001 is laid out with the positive pattern.
    const std::string& sign = r.negative ? p.negativeSign : p.positiveSign;
    const std::money_base::pattern& pattern = r.negative ? p.neg : p.pos;
    std::string out;
    // The pattern lists the four parts in output order. Under the C defaults -1234.5 becomes "-",
    // "$", "1234.50" and nothing, with no grouping.
    for (char part : pattern.field) {
        switch (static_cast<std::money_base::part>(part)) {
        case std::money_base::symbol: out += p.symbol; break;
        case std::money_base::sign:
            if (!sign.empty()) out.push_back(sign.front());
            break;
        case std::money_base::value: out += value; break;
        case std::money_base::space: out.push_back(' '); break;
        case std::money_base::none: break;
        }
    }
    // A sign of several characters, such as "()", puts the rest after everything else.
    if (sign.size() > 1) out.append(sign, 1, std::string::npos);
    return out;
}

std::string Locale::format1(float v) { return formatNumber(v, 1); }

std::string Locale::formatFixed(double v, int decimals) { return formatNumber(v, decimals); }

} // namespace engine
