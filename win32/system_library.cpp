#include "system_library.h"

#include <string>

namespace {

HMODULE LoadFromSystemFolder(const wchar_t* fileName)
{
    if (const HMODULE module = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Systems that do not know the flag refuse it as an invalid parameter;
    // the full path of the file in the system folder does on them.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + fileName;
    return LoadLibraryExW(path.c_str(), nullptr, 0);
}

} // namespace

TSystemLibrary::TSystemLibrary(const wchar_t* fileName) : module_(LoadFromSystemFolder(fileName)) {}

TSystemLibrary::~TSystemLibrary()
{
    if (module_ != nullptr)
        FreeLibrary(module_);
}

void LoadLibrariesFromSystemFolderOnly()
{
    using TSetDefaultDllDirectories = BOOL WINAPI(DWORD);
    // kernel32 is a KnownDLL, loaded from the system folder with the program.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault =
        kernel != nullptr ? FunctionOf<TSetDefaultDllDirectories>(kernel, "SetDefaultDllDirectories") : nullptr;
    if (setDefault != nullptr)
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}
