/*
 * Turns X server events into Seen records for a callback and sends synthetic input over the same
 * connection. The constructor subscribes to maps and damage; watch() then drains Xlib's queue and
 * sleeps on the connection's socket between events. settle() is built on watch(), so the two share
 * one queue: an event read by either is gone for the other. Deadlines are points on the clock of
 * now(), not durations.
 */
#include "bench/probe/XWatch.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace probe {

// Joins seconds and nanoseconds: 12 s and 250,000,000 ns give 12.25. Setting the wall clock does
// not move it, so differences stay usable as durations.
double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

// A window may be gone by the time it is asked about; such errors are expected.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XWatch::XWatch() {
    // The handler is process-wide. Without it, Xlib's default handler ends the process at the
    // first request that names a vanished window.
    XSetErrorHandler(ignoreErrors);
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) throw std::runtime_error("cannot open the X display $DISPLAY");
    root_ = DefaultRootWindow(display_);
    int damageError = 0, major = 0, minor = 0, xtestEvent = 0, xtestError = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    if (!XTestQueryExtension(display_, &xtestEvent, &xtestError, &major, &minor)) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
    // Reports maps of the root's direct children, which is why watch() compares xmap.event with
    // root_.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Damage on the root window covers whatever any window draws on the screen.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    // Waits until the server has handled both subscriptions, so drawing that starts after
    // construction is reported.
    XSync(display_, False);
}

XWatch::~XWatch() {
    // Destroying the damage object is a request to the server, so it has to precede closing the
    // connection.
    if (damage_ != 0) XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

// The deadline is tested only once the queue is empty, so events already waiting are delivered
// even when it has passed.
bool XWatch::watch(double deadline, const std::function<bool(const Seen&)>& onSeen) {
    const int fd = ConnectionNumber(display_);
    while (true) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // The time of reading the event here, not a server timestamp.
            const double at = now();
            if (event.type == damageEvent_ + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                const Seen seen{
                    Seen::Kind::Damage,
                    at,
                    0,
                    {damage.area.x, damage.area.y, damage.area.width, damage.area.height}};
                if (!onSeen(seen)) return true;
            } else if (event.type == MapNotify && event.xmap.event == root_ &&
                       !event.xmap.override_redirect) {
                XWindowAttributes attributes;
                // The window may have vanished since the event was sent; the event is then dropped
                // and the next one read.
                if (XGetWindowAttributes(display_, event.xmap.window, &attributes) == 0) continue;
                const Seen seen{Seen::Kind::Mapped,
                                at,
                                event.xmap.window,
                                {attributes.x, attributes.y, attributes.width, attributes.height}};
                if (!onSeen(seen)) return true;
            }
        }
        const double left = deadline - now();
        if (left <= 0) return false;
        pollfd wait{fd, POLLIN, 0};
        // Rounds up to a whole millisecond: 0.0004 s left becomes 0 + 1 = 1 ms, where a timeout of
        // 0 would make the loop spin. The result is not needed, as the loop looks at the queue and
        // the clock again.
        poll(&wait, 1, static_cast<int>(left * 1000) + 1);
    }
}

bool XWatch::settle(double quiet, double deadline) {
    double last = now();
    while (true) {
        bool drawn = false;
        watch(std::min(deadline, last + quiet), [&](const Seen& seen) {
            if (seen.kind != Seen::Kind::Damage) return true;
            drawn = true;
            last = seen.time;
            return false;
        });
        if (!drawn) return last + quiet <= deadline;
        if (now() >= deadline) return false;
    }
}

void XWatch::pressKey(int keycode) {
    XTestFakeKeyEvent(display_, static_cast<unsigned>(keycode), True, CurrentTime);
    XFlush(display_);
}

void XWatch::releaseKey(int keycode) {
    XTestFakeKeyEvent(display_, static_cast<unsigned>(keycode), False, CurrentTime);
    XFlush(display_);
}

// The pointer moves first, because a button event lands wherever the pointer is. Press and release
// are flushed separately, but nothing here waits for the program to react.
void XWatch::click(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

bool XWatch::showsOneColour(const Box& box) {
    // Read from the screen: a window of another visual (OpenGL's) may not be readable.
    XImage* image = XGetImage(display_, root_, box.x, box.y, static_cast<unsigned>(box.w),
                              static_cast<unsigned>(box.h), AllPlanes, ZPixmap);
    // No image, as for a box reaching off the screen, counts as one colour.
    if (image == nullptr) return true;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool one = true;
    // Samples every third pixel both ways: a width of 10 reads x = 0, 3, 6 and 9, so a mark lying
    // wholly between samples goes unnoticed.
    for (int y = 0; y < box.h && one; y += 3) {
        for (int x = 0; x < box.w; x += 3) {
            if (XGetPixel(image, x, y) != first) {
                one = false;
                break;
            }
        }
    }
    XDestroyImage(image);
    return one;
}

void XWatch::focus(Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) != 0) {
        // The pointer over the window as well: without a window manager, some toolkits
        // follow the pointer rather than the focus.
        XTestFakeMotionEvent(display_, -1, attributes.x + attributes.width / 2,
                             attributes.y + attributes.height / 2, CurrentTime);
    }
    // Focusing a window that is not viewable is an X error, which ignoreErrors swallows; the
    // caller gets no sign of it. The sync makes the server handle the move and the focus before
    // this returns.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

}  // namespace probe
