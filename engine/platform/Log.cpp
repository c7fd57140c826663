/*
 * Routes each message through one shared sink slot, falling back to stderr while the slot is null.
 * The level shortcuts funnel into write(), which picks the target on every call, so a new sink
 * takes effect with the next message. A capture swaps itself into the slot and puts the earlier
 * sink back when destroyed.
 */
#include "engine/platform/Log.h"

#include <cstdio>

#include <fmt/core.h>

namespace engine {

namespace {

// Built on first use, so static initializers elsewhere can already log.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

void defaultSink(LogLevel level, std::string_view message) {
    fmt::print(stderr, "{}: {}\n", Log::levelName(level), message);
}

} // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "log";
}

void Log::write(LogLevel level, std::string_view message) {
    const Sink& sink = currentSink();
    if (sink) {
        sink(level, message);
    } else {
        defaultSink(level, message);
    }
}

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::setSink(Sink sink) { currentSink() = std::move(sink); }
void Log::resetSink() { currentSink() = nullptr; }

Log::Sink Log::exchangeSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

LogCapture::LogCapture() {
    // The lambda holds this object's address. Nested captures must end in reverse order, or the
    // last one to end puts back a sink whose object is gone.
    previous_ = Log::exchangeSink([this](LogLevel level, std::string_view text) {
        entries_.push_back(Entry{level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
    for (const Entry& e : entries_) {
        if (e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const Entry& e : entries_) {
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const Entry& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

} // namespace engine
