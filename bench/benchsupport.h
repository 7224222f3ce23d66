#pragma once

// What several benchmarks share.
#include <cstdio>
#include <unistd.h>

namespace benchsupport {

// The process's resident memory now, for the counters that show a benchmark's growth.
inline long ResidentKilobytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace benchsupport
