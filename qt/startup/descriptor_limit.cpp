#include "descriptor_limit.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/select.h>

namespace {

// The descriptors the program opens after this check and holds at once at
// most, from the signals' socket pair to the last frame. Found by starting
// the window under ever lower limits until it no longer shows, no longer
// solves an exercise or no longer ends with Esc, with and without a session
// bus and the accessibility bus (bench/limits.py). A Wayland client also
// holds EGL's and the compositor's.
constexpr rlim_t kOpenedOnX11 = 9;
constexpr rlim_t kOpenedOnWayland = 18;

rlim_t DescriptorsTheWindowOpens(const std::vector<std::string_view>& platforms)
{
    rlim_t most = 0;
    for (const std::string_view platform : platforms)
        most = std::max(most, platform.starts_with("wayland") ? kOpenedOnWayland : kOpenedOnX11);
    return most;
}

// How many descriptors are open: those the launcher left open and the
// standard streams. Nothing where not one more can be opened to count them.
std::optional<rlim_t> DescriptorsOpen()
{
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return errno == EMFILE ? std::nullopt : std::optional<rlim_t>(3); // no /proc: the standard streams
    rlim_t open = 0;
    const int own = dirfd(folder);
    while (const dirent* entry = readdir(folder)) {
        int fd = -1;
        const char* end = entry->d_name + std::strlen(entry->d_name);
        if (std::from_chars(entry->d_name, end, fd).ptr == end && fd != own)
            ++open;
    }
    closedir(folder);
    return open;
}

std::optional<rlim_t> DescriptorsNeeded(rlim_t opened)
{
    const std::optional<rlim_t> open = DescriptorsOpen();
    return open ? std::optional<rlim_t>(*open + opened) : std::nullopt;
}

} // namespace

std::optional<std::string> DescriptorLimitRefusal(const std::vector<std::string_view>& platforms)
{
    const rlim_t opened = DescriptorsTheWindowOpens(platforms);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    std::optional<rlim_t> needed = DescriptorsNeeded(opened);
    if (needed && limit.rlim_cur >= *needed)
        return std::nullopt;
    const rlim_t raised = std::min<rlim_t>(limit.rlim_max, std::max<rlim_t>(FD_SETSIZE, needed.value_or(0)));
    const rlimit higher{raised, limit.rlim_max};
    if (raised > limit.rlim_cur && setrlimit(RLIMIT_NOFILE, &higher) == 0) {
        limit = higher;
        // Raising the limit opens nothing: the count stands, unless the
        // directory could not even be opened under the old limit.
        if (!needed)
            needed = DescriptorsNeeded(opened);
        if (needed && limit.rlim_cur >= *needed)
            return std::nullopt;
    }
    return "too few open files allowed: the limit (ulimit -n) is " + std::to_string(limit.rlim_cur)
        + ", the window needs " + (needed ? std::to_string(*needed) : std::string("more"));
}
