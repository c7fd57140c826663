#pragma once

#include <string_view>

namespace engine {

// Hardware facts read once from the system on first use. 0 means unknown.
// Tests inject fixed values so nothing depends on the machine running them.
struct SystemInfo {
    static int processorCount();
    static int processorFrequency(); // MHz, the fastest core's maximum when known
    static int systemMemorySize();   // MB

    static void inject(int count, int mhz, int mb);
    // Forgets injected and cached values; the next query reads the system again.
    static void reset();

    // Parsers for the kernel's text files, exposed so they can be tested on fixed text.
    static int parseCpuInfoMhz(std::string_view cpuinfo); // max "cpu MHz", rounded
    static int parseMemInfoMb(std::string_view meminfo);  // "MemTotal" in MB
};

} // namespace engine
