#include "runtime_folder.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace {

// The handler the messages go on to; a message handler is a plain
// function, so it is kept where the function can reach it.
QtMessageHandler& NextHandler()
{
    static QtMessageHandler next = nullptr;
    return next;
}

void DropRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: ")) && message.contains(QLatin1String("runtime")))
        return;
    if (const QtMessageHandler next = NextHandler())
        next(type, context, message);
}

} // namespace

void KeepRuntimeFolderUnmade()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // QStandardPaths ignores a relative folder as it ignores a missing one.
    if (runtime != nullptr && *runtime == '/')
        return;
    setenv("TMPDIR", "/dev/null", 1);
    NextHandler() = qInstallMessageHandler(DropRuntimeFolderWarnings);
}
