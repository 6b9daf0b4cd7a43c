#pragma once

#include <windows.h>

// The program from its window's creation to its end: shows the window and
// runs the message loop until the window is closed, then gives 0. Where the
// system cannot make the window, a message box says so instead of a
// program that waits for ever with nothing on the screen, and it gives 1.
int RunProgram(HINSTANCE instance, int showCommand);
