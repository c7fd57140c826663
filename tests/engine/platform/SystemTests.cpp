/*
 * Checks the machine queries and the log's sink handling. The first SystemInfo test injects fixed
 * values, then resets and compares the answers with what the kernel reports, using the same text
 * parsers that the second test feeds with short samples. The Log test nests sinks inside each
 * other and follows each line to the innermost one, which works because a LogCapture puts the
 * previous sink back when its scope ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::SystemInfo;

namespace {

std::string readText(const char* path) {
    // A file that cannot be opened yields an empty string, which the caller below relies on to
    // detect a missing frequency file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// After reset the values are this machine's, read from the kernel the way the boot screen shows them:
// the rated maximum of the first core in MHz (else the fastest "cpu MHz"), the total memory in MB.
TEST(SystemInfo, InjectedValuesWinAndResetReadsTheMachine) {
    SystemInfo::inject(4, 2400, 8192);
    EXPECT_EQ(SystemInfo::processorCount(), 4);
    EXPECT_EQ(SystemInfo::processorFrequency(), 2400);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 8192);
    SystemInfo::reset();
    EXPECT_EQ(SystemInfo::processorCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(SystemInfo::systemMemorySize(), SystemInfo::parseMemInfoMb(readText("/proc/meminfo")));
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    const std::string khz = readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The kernel gives this value in kHz, so adding 500 before the division rounds to the nearest
    // MHz: 3499600 becomes 3500100 / 1000 = 3500.
    const int mhz = khz.empty() ? SystemInfo::parseCpuInfoMhz(readText("/proc/cpuinfo")) : (std::stoi(khz) + 500) / 1000;
    EXPECT_EQ(SystemInfo::processorFrequency(), mhz);
}

TEST(SystemInfo, ParsesTheKernelFiles) {
    const std::string cpuinfo =
        "processor\t: 0\ncpu MHz\t\t: 1800.000\n\nprocessor\t: 1\ncpu MHz\t\t: 3499.6\n"
        "cpu MHz : garbage\nmodel name\t: x\n";
    // The faster of the two cores wins and is rounded, 3499.6 to 3500; the garbage line is
    // skipped.
    EXPECT_EQ(SystemInfo::parseCpuInfoMhz(cpuinfo), 3500);
    EXPECT_EQ(SystemInfo::parseCpuInfoMhz("processor : 0\n"), 0);
    EXPECT_EQ(SystemInfo::parseCpuInfoMhz(""), 0);

    // 16303412 / 1024 is about 15921.3, giving 15921. MemTotal is found even when another line
    // comes first.
    EXPECT_EQ(SystemInfo::parseMemInfoMb("MemFree: 1 kB\nMemTotal:       16303412 kB\n"), 15921);
    EXPECT_EQ(SystemInfo::parseMemInfoMb("MemTotal: lots\n"), 0);
    EXPECT_EQ(SystemInfo::parseMemInfoMb(""), 0);
}

TEST(Log, CaptureRecordsLinesAndRestoresThePreviousSink) {
    std::string outer;
    // The sink holds a reference to outer, so it has to be replaced before outer goes out of
    // scope; resetSink below does that.
    Log::setSink([&](LogLevel level, std::string_view text) {
        outer += std::string(Log::levelName(level)) + ":" + std::string(text) + ";";
    });
    {
        LogCapture capture;
        Log::info("one");
        Log::warning("two");
        Log::error("three");
        ASSERT_EQ(capture.entries().size(), 3u);
        EXPECT_EQ(capture.entries()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.entries()[1].text, "two");
        EXPECT_TRUE(capture.contains(LogLevel::Error, "thr"));
        EXPECT_FALSE(capture.contains(LogLevel::Info, "three"));
        EXPECT_EQ(capture.count(LogLevel::Info), 1);
        {
            LogCapture inner;
            Log::info("nested");
            EXPECT_EQ(inner.entries().size(), 1u);
        }
        EXPECT_FALSE(capture.contains("nested"));
        Log::info("after");
        EXPECT_TRUE(capture.contains("after"));
    }
    Log::warning("back");
    // Lines logged while a capture was alive never reached this sink, so "back" is the sole entry.
    EXPECT_EQ(outer, "warning:back;");
    Log::resetSink();

    testing::internal::CaptureStderr();
    Log::error("to stderr");
    // A null sink selects the default stderr output instead of silencing the log.
    Log::setSink(nullptr);
    Log::info("also default");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: to stderr\ninfo: also default\n");
}

} // namespace
