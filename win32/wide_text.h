#pragma once

#include <string>
#include <string_view>

// The one place where the program's UTF-8 texts become the UTF-16 that
// Windows draws and reports, and where the test tools turn what Windows
// reports back into UTF-8. Bytes that are no UTF-8 become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view text);
