#pragma once

// Hands Qt the window's own accessible sides for the window, its labels, its
// keys and the announcer, in place of Qt's. Installed once, before the
// window is made.
void InstallAccessibleFactory();
