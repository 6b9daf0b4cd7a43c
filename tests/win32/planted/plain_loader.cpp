// Loads each DLL named on its command line by name alone, in Windows'
// ordinary search order, which starts in the program's own folder: what an
// import or a LoadLibrary without flags does. Exit code: how many failed.
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** names = CommandLineToArgvW(GetCommandLineW(), &count);
    int failed = 0;
    for (int i = 1; i < count; ++i)
        if (LoadLibraryW(names[i]) == nullptr)
            ++failed;
    return failed;
}
