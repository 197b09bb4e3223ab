// window_state WINDOW-ID add|remove fullscreen|maximized: asks the window
// manager to change a window's state, as its own menu or keys do (an EWMH
// _NET_WM_STATE message to the root window). Exit code 0 when sent.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool add = argc == 4 && std::strcmp(argv[2], "add") == 0;
    const bool known = argc == 4 && (add || std::strcmp(argv[2], "remove") == 0) &&
                       (std::strcmp(argv[3], "fullscreen") == 0 || std::strcmp(argv[3], "maximized") == 0);
    char* end = nullptr;
    const unsigned long window = argc == 4 ? std::strtoul(argv[1], &end, 0) : 0;
    if (!known || !end || *end != '\0' || window == 0) {
        std::fprintf(stderr, "usage: window_state WINDOW-ID add|remove fullscreen|maximized\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_state: cannot open the display\n");
        return 1;
    }
    const bool full = std::strcmp(argv[3], "fullscreen") == 0;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, full ? "_NET_WM_STATE_FULLSCREEN" : "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = full ? 0 : static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1; // from an application
    const Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
