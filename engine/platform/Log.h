#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One place every module reports through. The default sink writes to stderr with a level prefix;
// tests and tools install their own. Single-threaded like the rest of the game loop.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // A null sink means the default stderr sink.
    static void setSink(Sink sink);
    static void resetSink();
    // Installs a sink and returns the one it replaced (null when the default was active).
    static Sink exchangeSink(Sink sink);

    static const char* levelName(LogLevel level);
};

// Test helper: records every line logged while it lives, then restores the previous sink.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // True when some recorded line of that level (any level if none given) contains the text.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
};

} // namespace engine
