#include "application_title.h"

#include "delenie/title_stem.h"

#include <windows.h>

std::wstring ApplicationTitle(std::wstring_view programPath)
{
    std::wstring title(delenie::form::TitleStem(programPath, std::wstring_view(L"\\/")));
    if (title.empty())
        return title;
    // The system's case rules, which know every script the file name can use.
    CharUpperBuffW(title.data(), 1);
    CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    return title;
}

std::wstring ApplicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return ApplicationTitle(path);
}
