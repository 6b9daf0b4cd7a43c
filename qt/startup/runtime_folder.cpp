#include "runtime_folder.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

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

enum class TRuntimeFolder { Usable, Missing, Refused };

// What QStandardPaths will make of the folder: a relative one it ignores as
// if unset; a symbolic link it follows.
TRuntimeFolder Judge(const char* path)
{
    if (path == nullptr || *path != '/')
        return TRuntimeFolder::Refused;
    struct stat status {};
    if (stat(path, &status) != 0)
        return errno == ENOENT ? TRuntimeFolder::Missing : TRuntimeFolder::Refused;
    const bool usable = S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
    return usable ? TRuntimeFolder::Usable : TRuntimeFolder::Refused;
}

} // namespace

void KeepRuntimeFolderUnmade()
{
    const TRuntimeFolder folder = Judge(std::getenv("XDG_RUNTIME_DIR"));
    if (folder == TRuntimeFolder::Usable)
        return;
    if (folder == TRuntimeFolder::Missing)
        unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", "/dev/null", 1);
    NextHandler() = qInstallMessageHandler(DropRuntimeFolderWarnings);
}
