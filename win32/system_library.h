#pragma once

// A DLL of the system's, loaded from the system folder only and released
// when the object goes. Windows looks for a DLL that is not a KnownDLL in
// the program's own folder first, and the program may be unpacked into any
// folder, a USB stick among them, with anything lying beside it.

#include <windows.h>

// The function of that name in a loaded module, as its type (e.g.
// decltype(::OpenThemeData)), or nullptr.
template <typename Function>
Function* FunctionOf(HMODULE module, const char* name)
{
    // FARPROC stands for any function; through void (*)() the cast to the
    // real type draws no warning.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

class TSystemLibrary {
public:
    explicit TSystemLibrary(const wchar_t* fileName);
    ~TSystemLibrary();
    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }

    // The library's function of that name, or nullptr.
    template <typename Function>
    Function* Find(const char* name) const
    {
        return module_ != nullptr ? FunctionOf<Function>(module_, name) : nullptr;
    }

private:
    HMODULE module_;
};

// From now on every DLL the process loads by name, the system's own loads
// included, comes from the system folder only. The first thing the program
// does; a system without the call (Windows 7 before KB2533623) keeps its
// order, and TSystemLibrary still loads from the system folder.
void LoadLibrariesFromSystemFolderOnly();
