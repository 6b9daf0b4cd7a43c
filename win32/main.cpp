#include "program_run.h"
#include "system_library.h"

#include <windows.h>

namespace {

// Before any other code of the program's can load a DLL by name, none from
// the program's folder: ahead of every other constructor, the stack
// protector's among them, which asks the system's cryptography provider for
// its canary and so loads the provider's DLLs.
[[gnu::constructor(101)]] void LoadNoLibraryFromProgramFolder()
{
    LoadLibrariesFromSystemFolderOnly();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The program reads no command line.
    return RunProgram(instance, showCommand);
}
