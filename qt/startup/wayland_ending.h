#pragma once

// Ends the process at once with exit code 0 when Qt runs on Wayland, after
// the window and its controls have been destroyed; elsewhere it returns and
// the program ends as usual.
//
// Qt 6.4's Wayland plugin can hang while it tears its connection down: its
// event thread may quit just after the main thread prepared a read on its
// behalf and before it started polling, and so never cancels that read;
// libwayland then keeps its second event thread (the frame-callback queue's)
// waiting in wl_display_read_events() for the read that never comes, and
// ~QWaylandDisplay() waits for that thread for ever. The window closes, the
// process stays. What the teardown would free the kernel frees at exit, and
// the compositor forgets the client when its socket closes.
void EndBeforeWaylandTeardown();
