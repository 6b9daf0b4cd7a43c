#include "font_warm_up.h"

#if DELENIE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <optional>

namespace {

// The CPUs the process may use but the one this thread is on; none if that
// leaves nothing.
std::optional<cpu_set_t> OtherCpus()
{
    cpu_set_t cpus;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof cpus, &cpus) != 0)
        return std::nullopt;
    CPU_CLR(here, &cpus);
    if (CPU_COUNT(&cpus) == 0)
        return std::nullopt;
    return cpus;
}

} // namespace
#endif

TFontWarmUp::TFontWarmUp()
{
#if DELENIE_HAVE_FONTCONFIG
    // On the main thread's CPU the warm-up would only slow the main thread
    // down: with a single CPU, Qt loads fontconfig itself when it needs it.
    const std::optional<cpu_set_t> others = OtherCpus();
    if (!others)
        return;
    thread_ = std::thread([cpus = *others] {
        pthread_setaffinity_np(pthread_self(), sizeof cpus, &cpus);
        // FcInit is safe to call from any thread, and again from Qt later.
        FcInit();
    });
#endif
}
