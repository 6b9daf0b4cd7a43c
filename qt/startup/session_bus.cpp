#include "session_bus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The socket a systemd user session puts in the runtime folder, which
// libdbus uses when the address is not set: by its own test, a socket
// itself (not a link to one) owned by the user.
bool RuntimeFolderHasBus()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    struct stat status {};
    return lstat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == getuid();
}

} // namespace

void KeepSessionBusFromStarting()
{
    if (IsSet("DBUS_SESSION_BUS_ADDRESS") || RuntimeFolderHasBus())
        return;
    // An address of no known kind: libdbus fails to parse it and goes no
    // further, where an unset one would make it autolaunch a bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
