#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the address-space limit (ulimit -v) leaves room for the window.
// Under too low a limit the libraries die rather than fail: fontconfig
// crashes when an allocation fails while it reads its configuration, Qt
// aborts when it cannot map the X server's shared memory, and a thread Qt
// cannot start leaves it to crash later. The answer is why, naming the
// limit, where the room left is smaller than the window uses on the
// platforms Qt may try. The soft limit is left as it is: unlike the
// open-file limit's, it has no lower default that a launcher leaves by
// habit, so a low one is meant. Call before the first thread starts.
std::optional<std::string> AddressSpaceRefusal(const std::vector<std::string_view>& platforms);
