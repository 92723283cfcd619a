/*
 * Normalises the sleep timeout and gathers memory figures from Linux and glibc.
 */
#include "Platform/Application/Application.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace Platform {

void ApplicationSettings::sleepTimeout(int value) {
    // 30 stays 30 and -1 stays kNeverSleep, while 0 or -7 becomes kSystemSleepSetting.
    _sleepTimeout = (value > 0 || value == kNeverSleep) ? value : kSystemSleepSetting;
}

MemoryStats Application::memoryStats() {
    MemoryStats stats;
    const long page = sysconf(_SC_PAGESIZE);
    std::ifstream statm("/proc/self/statm");
    std::uint64_t sizePages = 0;
    std::uint64_t residentPages = 0;
    // The first two fields count pages: 500 resident pages of 4096 bytes give 2048000.
    if (page > 0 && (statm >> sizePages >> residentPages)) {
        stats.virtualBytes = sizePages * static_cast<std::uint64_t>(page);
        stats.residentBytes = residentPages * static_cast<std::uint64_t>(page);
    } else {
        // Without /proc, the peak resident size is the best figure at hand.
        rusage usage{};
        // Linux reports ru_maxrss in kilobytes; virtualBytes stays 0 on this path.
        if (getrusage(RUSAGE_SELF, &usage) == 0)
            stats.residentBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;
    }
    const struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own lie outside the arena figures, so hblkhd is added to both sums.
    stats.heapInUseBytes = info.uordblks + info.hblkhd;
    stats.heapReservedBytes = info.arena + info.hblkhd;
    return stats;
}

}  // namespace Platform
