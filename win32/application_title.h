#pragma once

#include <string>
#include <string_view>

// The title the taskbar shows for a program file: its name without folder,
// cut at the first dot, the first letter upper case and the rest lower case
// ("C:\Tools\DELENIE.EXE" gives "Delenie").
std::wstring ApplicationTitle(std::wstring_view programPath);

// The title of this program's own file.
std::wstring ApplicationTitle();
