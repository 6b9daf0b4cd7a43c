#pragma once

// Where no desktop provides a session bus, keeps Qt's D-Bus library from
// starting one: with no address it runs dbus-launch, which writes
// ~/.dbus/session-bus/, binds a socket in /tmp and leaves dbus-launch and
// dbus-daemon running until the X server ends. The screen reader's bus is
// reached through the desktop's session bus, so it works wherever there is
// one. Call before any thread starts: it may set an environment variable.
void KeepSessionBusFromStarting();
