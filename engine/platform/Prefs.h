#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The persisted key-value store: a static facade over one current store.
//
// Values are typed: a key holds either an int or a float. Reading a key as the other type returns
// the default (an int is not silently reinterpreted as a float nor the reverse); writing a key
// with the other type replaces it. A missing key reads the default.
//
// Writes go to memory only. The file is written by save(), by tick() when dirty and at least
// 0.5 s of real time have passed since the last flush, and by close(); always atomically
// (prefs.txt.tmp, fsync, rename, fsync of the folder), so a crash leaves the old or the new file.
//
// File format: a first line "kitecity-prefs 1", then one "i key value" or "f key value" per line,
// keys escaped so any byte string round-trips. A damaged or foreign file never crashes: bad lines
// are skipped, NaN and infinity are refused, and a file without the header is moved to prefs.bad
// before starting fresh.
//
// Without an open store the facade still works in memory (nothing is written). Single-threaded.
class Prefs {
public:
    static void open(const std::filesystem::path& dir); // loads dir/prefs.txt; creates dir
    static void close();                                  // flush + forget

    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0);
    static void setInt(std::string_view key, int v);
    static void setFloat(std::string_view key, float v); // NaN and infinity are ignored
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    static void save();                 // flush now if dirty
    static void tick(double realTime);  // flush when dirty and >= 0.5 s since the last flush
    static bool dirty();

    static std::filesystem::path file(); // dir/prefs.txt of the open store, empty when none
    static std::filesystem::path defaultDir(); // $XDG_DATA_HOME/kitecity or ~/.local/share/kitecity

    static constexpr double kFlushInterval = 0.5;
};

} // namespace engine
