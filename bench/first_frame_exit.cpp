// Preloaded into a program to count its start-up: ends the process the
// moment its first frame has reached the X server, so that a profiler run
// covers exec to first frame and nothing after.
//   LD_PRELOAD=libdelenie_first_frame_exit.so valgrind --tool=callgrind PROGRAM
// Qt's xcb backing store puts every frame on screen through one of these
// two requests: shared-memory images go straight to the window, others are
// copied there from a pixmap.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

[[noreturn]] void ExitOnceTheServerHasIt(xcb_connection_t* connection)
{
    // A round trip: when its reply comes, the server has handled the frame.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    _exit(0);
}

// The real function. libxcb-shm comes in with Qt's platform plugin, which
// is opened without adding its libraries to the global scope, so the one
// that is already loaded is asked by name.
template <typename Function>
Function Next(const char* library, const char* name)
{
    if (void* next = dlsym(RTLD_NEXT, name))
        return reinterpret_cast<Function>(next);
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function>(handle != nullptr ? dlsym(handle, name) : nullptr);
}

} // namespace

// xcb/shm.h is not needed for one declaration: the segment is a uint32_t.
extern "C" xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                               std::uint16_t totalWidth, std::uint16_t totalHeight,
                                               std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                               std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                               std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                               std::uint32_t segment, std::uint32_t offset)
{
    using Function = decltype(&xcb_shm_put_image);
    static const auto next = Next<Function>("libxcb-shm.so.0", "xcb_shm_put_image");
    next(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth, format,
         sendEvent, segment, offset);
    ExitOnceTheServerHasIt(c);
}

extern "C" xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                           xcb_gcontext_t gc, std::int16_t srcX, std::int16_t srcY, std::int16_t dstX,
                                           std::int16_t dstY, std::uint16_t width, std::uint16_t height)
{
    using Function = decltype(&xcb_copy_area);
    static const auto next = Next<Function>("libxcb.so.1", "xcb_copy_area");
    next(c, src, dst, gc, srcX, srcY, dstX, dstY, width, height);
    ExitOnceTheServerHasIt(c);
}
