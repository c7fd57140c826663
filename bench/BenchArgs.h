#pragma once
// The options of the benchmarks that run on their own (physics_bench, city_bench): --smoke (every
// part briefly, for CI), --only NAME (one part) and --side NAME (one way of the physics benchmark).
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

struct BenchArgs {
    bool smoke = false;
    std::string only, side;
};

// False (after printing the usage line) for an option the benchmark does not take.
inline bool parseArgs(int argc, char** argv, const char* usage, bool takesSide, BenchArgs& out) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            out.smoke = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            out.only = argv[++i];
        } else if (takesSide && std::strcmp(argv[i], "--side") == 0 && i + 1 < argc) {
            out.side = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

}  // namespace bench
