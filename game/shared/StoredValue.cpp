/*
 * Loads stored numbers and replaces those outside what the caller accepts. The loaders return def
 * for a missing key; otherwise they read, check and pass a rejected value to correct(), which logs
 * it, stores def and returns it.
 */
#include "game/shared/StoredValue.h"

#include <type_traits>

#include <fmt/core.h>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

using engine::Prefs;

namespace {

template <class T>
T read(std::string_view key, T def) {
    if constexpr (std::is_same_v<T, int>)
        return Prefs::getInt(key, def);
    else
        return Prefs::getFloat(key, def);
}

template <class T>
T correct(std::string_view key, T stored, T def) {
    engine::Log::warning(fmt::format("stored '{}' = {} is out of range; using {}", key, stored, def));
    if constexpr (std::is_same_v<T, int>)
        Prefs::setInt(key, def);
    else
        Prefs::setFloat(key, def);
    return def;
}

template <class T>
T loadInRange(std::string_view key, T lo, T hi, T def) {
    if (!Prefs::hasKey(key)) return def;
    const T v = read(key, def);
    // Both bounds are inclusive: with 1..5, a stored 5 is kept and a 6 is replaced. A float NaN
    // fails the compares and is replaced too. def itself is not checked.
    return v >= lo && v <= hi ? v : correct(key, v, def);
}

}  // namespace

int loadStoredInt(std::string_view key, int lo, int hi, int def) { return loadInRange(key, lo, hi, def); }

float loadStoredFloat(std::string_view key, float lo, float hi, float def) { return loadInRange(key, lo, hi, def); }

int loadStoredChoice(std::string_view key, const int* allowed, int count, int def) {
    if (!Prefs::hasKey(key)) return def;
    const int v = Prefs::getInt(key, def);
    for (int k = 0; k < count; ++k)
        if (allowed[k] == v) return v;
    return correct(key, v, def);
}
