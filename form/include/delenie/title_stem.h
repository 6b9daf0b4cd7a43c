#pragma once

// The part of a program file's path that its window's title is made of: the
// file's name without its folder, cut at the first dot ("C:\Tools\DELENIE.EXE"
// gives "DELENIE", "my.prog.bin" gives "my"). Which characters end a folder
// is the window system's to say: Windows takes "\" and "/". Turning the stem
// into a title (first letter upper case, the rest lower) is left to the
// window system too, whose case mapping knows every script.

#include <string_view>

namespace delenie::form {

template <typename Char>
constexpr std::basic_string_view<Char> TitleStem(std::basic_string_view<Char> path,
                                                 std::basic_string_view<Char> folderSeparators)
{
    const auto folderEnd = path.find_last_of(folderSeparators);
    if (folderEnd != std::basic_string_view<Char>::npos)
        path.remove_prefix(folderEnd + 1);
    return path.substr(0, path.find(Char('.')));
}

} // namespace delenie::form
