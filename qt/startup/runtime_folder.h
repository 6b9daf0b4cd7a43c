#pragma once

// While QApplication starts, Qt asks QStandardPaths for the runtime folder
// only to look for the flatpak-info file that a Flatpak sandbox puts there.
// Where XDG_RUNTIME_DIR is unset, names a missing folder, or one Qt will not
// use (not a folder, not the user's own, a mode other than 0700),
// QStandardPaths makes one to answer: the missing folder itself, or
// $TMPDIR/runtime-<user>. A sandbox always sets a usable one, so in those
// cases the answer is known: a missing folder is forgotten (nothing can
// lie in it), temporary files point at /dev/null, under which no folder can
// be made, and Qt's warnings about the folder are dropped. A folder that
// exists stays named, for the display's and the session bus's sockets
// that may lie in it. The program itself makes no temporary files. Call
// before any thread starts: it may change the environment.
void KeepRuntimeFolderUnmade();
