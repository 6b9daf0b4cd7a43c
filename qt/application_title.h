#pragma once

#include <QString>

// The title the taskbar shows for a program file: its name without folder,
// cut at the first dot, the first letter upper case and the rest lower case
// ("delenie" and "DELENIE.EXE" both give "Delenie").
QString ApplicationTitle(const QString& programPath);
