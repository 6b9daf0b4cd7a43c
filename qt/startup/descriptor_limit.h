#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the open-file limit leaves the descriptors the window needs. Qt
// and the libraries under it treat a descriptor they cannot have as fatal
// or worse: GLib stops the process with a trap when it cannot make its
// wake-up pipe, Qt aborts when no platform plugin can be opened, and a
// little higher the window comes up with no working accessibility bus and
// no key ends it.
//
// Where the soft limit is too low, it is raised toward the hard one (no
// higher than FD_SETSIZE, the most that select() can watch). Where even the
// hard limit leaves too few, the answer is why, naming the limit. What the
// window needs depends on the platform: the most that any of those Qt may
// try needs. Call before the display is opened.
std::optional<std::string> DescriptorLimitRefusal(const std::vector<std::string_view>& platforms);
