#include "address_space_limit.h"

#include <algorithm>
#include <fstream>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What the program maps after this check, at most, in KiB: libraries loaded
// later (plugins, the accessibility bridge, EGL on Wayland), fontconfig's
// configuration and caches, the heap, the shared memory of the window's
// frames; and how many threads it runs at once, each with a stack of the
// default size (which follows ulimit -s). Found by starting the window under
// ever lower limits, with stack limits of 2, 8 and 32 MiB, until it no
// longer shows, no longer solves an exercise or no longer ends with Esc,
// with and without a session bus and the accessibility bus
// (bench/limits.py).
struct TAddressSpaceUse {
    unsigned long long kibMapped;
    unsigned long long threads;
};
constexpr TAddressSpaceUse kUseOnX11{34'790, 3};
constexpr TAddressSpaceUse kUseOnWayland{380'415, 3};
// The least figures above were measured on one machine; another's fonts,
// input method or drivers map a little more. A tenth on top keeps a limit
// just above the refusal's figure from ending in a signal there.
constexpr unsigned long long kHeadroomTenths = 1;

// The address space mapped now, in KiB.
unsigned long long KibMappedNow()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) / 1024;
}

// The stack a new thread gets, with its guard page, in KiB.
unsigned long long ThreadStackKib()
{
    pthread_attr_t attributes;
    std::size_t stack = 0;
    std::size_t guard = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    return (stack + guard) / 1024;
}

unsigned long long KibTheWindowMaps(const std::vector<std::string_view>& platforms)
{
    const unsigned long long stack = ThreadStackKib();
    unsigned long long most = 0;
    for (const std::string_view platform : platforms) {
        const TAddressSpaceUse use = platform.starts_with("wayland") ? kUseOnWayland : kUseOnX11;
        most = std::max(most, use.kibMapped + use.threads * stack);
    }
    return most + most * kHeadroomTenths / 10;
}

} // namespace

std::optional<std::string> AddressSpaceRefusal(const std::vector<std::string_view>& platforms)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const unsigned long long limitKib = limit.rlim_cur / 1024;
    const unsigned long long needed = KibMappedNow() + KibTheWindowMaps(platforms);
    if (limitKib >= needed)
        return std::nullopt;
    return "too little address space allowed: the limit (ulimit -v) is " + std::to_string(limitKib)
        + " KiB, the window needs " + std::to_string(needed) + " KiB";
}
