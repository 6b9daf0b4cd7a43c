// Prints each rectangle drawn on the screen of $DISPLAY, as the X server's
// DAMAGE extension reports it, one line per rectangle:
//   <x> <y> <width> <height> <request>
// in screen pixels; <request> counts the drawing requests (a put image or a
// copy is one, whatever number of rectangles it covers). Writes "ready" once
// it watches, and ends when its standard input closes.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct TFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

} // namespace

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("damage_watch: no X server\n", stderr);
        return EXIT_FAILURE;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fputs("damage_watch: the X server has no DAMAGE extension\n", stderr);
        return EXIT_FAILURE;
    }
    TReply<xcb_damage_query_version_reply_t>(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    // The root window's damage is every window's drawing as it reaches the
    // screen: no compositor runs on these servers.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_damage_damage_t watch = xcb_generate_id(connection);
    xcb_damage_create(connection, watch, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);

    long request = 0;
    pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                std::printf("%d %d %u %u %ld\n", notify->area.x, notify->area.y, notify->area.width,
                            notify->area.height, request);
                // Raw rectangles: "more" marks all but the last of one request's.
                if ((notify->level & 0x80) == 0)
                    ++request;
            }
            std::free(event);
        }
        std::fflush(stdout);
        if (xcb_connection_has_error(connection))
            return EXIT_FAILURE;
        if (poll(watched, 2, -1) < 0)
            return EXIT_FAILURE;
        if (watched[1].revents != 0) {
            char buffer[256];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                return EXIT_SUCCESS;
        }
    }
}
