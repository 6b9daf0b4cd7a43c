#pragma once

#include <string>
#include <string_view>

// A name from the environment as it may be printed in a message: control
// characters, which a terminal would act on, become '?'.
inline std::string PrintableText(std::string_view name)
{
    std::string text(name);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return text;
}
