// A stand-in for a system DLL, put beside the program: once loaded it adds
// the path of the program it was loaded into, a line in UTF-8, to a file
// named after itself, <its path>.ran, and loads like any DLL. Wine's own
// processes may load it too, so the line tells whose load it was.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcatW(path, L".ran");
    wchar_t program[MAX_PATH];
    const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
    char line[4 * MAX_PATH + 2];
    int size = WideCharToMultiByte(CP_UTF8, 0, program, static_cast<int>(programLength), line, 4 * MAX_PATH, nullptr,
                                   nullptr);
    line[size++] = '\n';
    const HANDLE marker = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return TRUE;
    DWORD written = 0;
    WriteFile(marker, line, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(marker);
    return TRUE;
}
