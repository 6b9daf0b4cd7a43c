#include "Unit1.h"
#include "system_library.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Before anything can load a DLL by name: none from the program's folder.
    LoadLibrariesFromSystemFolderOnly();
    // The program reads no command line.
    TForm1 form(instance);
    form.Show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
