#pragma once

// While QApplication starts, Qt asks QStandardPaths for the runtime folder
// only to look for the flatpak-info file that a Flatpak sandbox puts there;
// with XDG_RUNTIME_DIR unset, QStandardPaths makes /tmp/runtime-<user> to
// answer. A sandbox always sets the variable, so without it the answer is
// known: temporary files then point at /dev/null, under which no folder can
// be made, and Qt's warnings about the folder it could not make are dropped.
// The program itself makes no temporary files. Call before any thread
// starts: it may set an environment variable.
void KeepRuntimeFolderUnmade();
