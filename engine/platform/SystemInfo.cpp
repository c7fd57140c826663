/*
 * Reports the processor count, clock in MHz and memory in MB from sysconf and the Linux /proc and
 * /sys files. The three getters go through facts(), which prefers injected figures, then cached
 * ones, and otherwise reads the machine once and keeps the result, zeros included. The two parsers
 * take plain text, so they work without those files. A later change in the machine shows up only
 * after reset().
 */
#include "engine/platform/SystemInfo.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace engine {

namespace {

struct Facts {
    int count = 0;
    int mhz = 0;
    int mb = 0;
};

std::optional<Facts>& injected() {
    static std::optional<Facts> facts;
    return facts;
}

std::optional<Facts>& cached() {
    static std::optional<Facts> facts;
    return facts;
}

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Calls f(key, value) for each "key : value" line.
template <class F>
void forEachField(std::string_view text, F&& f) {
    while (!text.empty()) {
        // On a last line without a newline, end is npos: substr then takes everything left and
        // text becomes empty, which ends the loop.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only the first colon splits, so a value may contain more of them.
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        f(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
}

int readProcessorCount() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 0;
}

int readFrequency() {
    // The cpufreq maximum is the rated speed; "cpu MHz" in cpuinfo is the current clock.
    std::string khz = readFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long value = 0;
    std::string_view t = trim(khz);
    // trim() leaves newlines alone, and sysfs text ends in one.
    if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Rounds kHz to the nearest MHz: 3599999 gives 3600. A missing file leaves empty text, which
    // fails to parse and falls through to cpuinfo.
    if (ec == std::errc{} && value > 0) return static_cast<int>((value + 500) / 1000);
    return SystemInfo::parseCpuInfoMhz(readFile("/proc/cpuinfo"));
}

int readMemory() {
    int mb = SystemInfo::parseMemInfoMb(readFile("/proc/meminfo"));
    if (mb > 0) return mb;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // Multiplied as long long, since the product can exceed a 32-bit long: 4194304 pages of
        // 4096 bytes give 16384.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    return 0;
}

const Facts& facts() {
    if (injected()) return *injected();
    if (!cached()) cached() = Facts{readProcessorCount(), readFrequency(), readMemory()};
    return *cached();
}

} // namespace

int SystemInfo::parseCpuInfoMhz(std::string_view cpuinfo) {
    double best = 0;
    forEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
        if (key != "cpu MHz") return;
        double mhz = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), mhz);
        // Each core has its own line and idle ones may run slower, so the highest wins.
        if (ec == std::errc{} && std::isfinite(mhz) && mhz > best) best = mhz;
    });
    // The upper bound keeps the rounded value within int.
    return best > 0 && best < 1e9 ? static_cast<int>(std::lround(best)) : 0;
}

int SystemInfo::parseMemInfoMb(std::string_view meminfo) {
    long long kb = 0;
    forEachField(meminfo, [&](std::string_view key, std::string_view value) {
        if (key != "MemTotal" || kb > 0) return;
        // Parsing stops at the space before the unit: "16384000 kB" gives 16384000, returned as
        // 16000.
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), kb);
        if (ec != std::errc{}) kb = 0;
    });
    return kb > 0 ? static_cast<int>(kb / 1024) : 0;
}

int SystemInfo::processorCount() { return facts().count; }
int SystemInfo::processorFrequency() { return facts().mhz; }
int SystemInfo::systemMemorySize() { return facts().mb; }

void SystemInfo::inject(int count, int mhz, int mb) { injected() = Facts{count, mhz, mb}; }

void SystemInfo::reset() {
    injected().reset();
    cached().reset();
}

} // namespace engine
