#include "program_run.h"
#include "system_library.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Before anything can load a DLL by name: none from the program's folder.
    LoadLibrariesFromSystemFolderOnly();
    // The program reads no command line.
    return RunProgram(instance, showCommand);
}
