#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The persisted key-value store: a static facade over one current store.
//
// Values are typed: a key holds either an int or a float. Reading a key as the other type returns
// the default (an int is not silently reinterpreted as a float nor the reverse); writing a key
// with the other type replaces it. A missing key reads the default. The store keeps what it is
// given: the components that own a key check its range when they load it.
//
// Writes go to memory only. The file is written by save(), by tick() when dirty and at least
// 0.5 s of real time have passed since the last flush, and by close(); always atomically
// (prefs.txt.tmp created afresh, never through a link, fsync, rename, fsync of the folder), so a
// crash leaves the old or the new file. A failed save keeps the values dirty for the next try and
// is logged once until a save succeeds again.
//
// File format: a first line "kitecity-prefs 1", then one "i key value" or "f key value" per line,
// keys escaped so any byte string round-trips. A damaged or foreign file never crashes nor hangs:
// only a regular file of at most kMaxFileSize bytes is read (a link must stay inside the data
// folder), bad lines are skipped, NaN and infinity are refused, and anything else at prefs.txt (no
// header, too large, a folder, a device, a pipe, a link out of the folder) is moved aside to
// prefs.bad.<UTC time> before starting fresh. The newest kKeptAside of those are kept.
//
// Without an open store the facade still works in memory (nothing is written). Single-threaded.
class Prefs {
public:
    enum class Mode {
        ReadWrite, // creates the folder, saves, moves damaged files aside
        ReadOnly,  // loads what it can and never writes, moves or creates anything
    };

    // Loads dir/prefs.txt. Returns false when the store cannot work there: in ReadWrite mode, the
    // folder cannot be created or written in (the values then live in memory and every save fails);
    // the one-line reason goes to `error`, or to the log when no `error` is given.
    static bool open(const std::filesystem::path& dir, std::string* error = nullptr,
                     Mode mode = Mode::ReadWrite);
    static void close(); // flush + forget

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
    // The last open found prefs.txt damaged: refused as a whole, or with lines skipped.
    static bool loadedDamaged();

    static std::filesystem::path file(); // dir/prefs.txt of the open store, empty when none
    static std::filesystem::path defaultDir(); // $XDG_DATA_HOME/kitecity or ~/.local/share/kitecity

    // Tests only: called at each step of a save ("open" once the temporary exists, "write" after
    // each block written to it, "sync", "rename" once the new file is in place).
    static void setSaveHook(std::function<void(std::string_view step)> hook);

    static constexpr double kFlushInterval = 0.5;
    static constexpr std::size_t kMaxFileSize = std::size_t{4} << 20; // a real store is a few KB
    static constexpr int kKeptAside = 5;
    static constexpr std::size_t kWriteBlock = std::size_t{64} << 10;
};

} // namespace engine
