#pragma once

// A client of an X server that watches what is drawn and sends input as a user would:
// it learns of every top-level window that is mapped, sees every change to the screen
// (XDamage on the root window, one rectangle per drawing operation) and presses keys and
// clicks through XTest. Times are seconds on the monotonic clock.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <optional>
#include <string>

namespace probe {

double now();

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool intersects(const Box& other) const {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
};

// One thing seen on the server.
struct Seen {
    enum class Kind { Mapped, Damage } kind;
    double time = 0;
    Window window = 0;  // the mapped window
    Box box;            // the mapped window's place, or the damaged rectangle
};

class XWatch {
  public:
    // Connects to the display named by $DISPLAY; throws std::runtime_error when the
    // server is missing or lacks XDamage or XTest.
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // Hands everything seen to onSeen until it answers false or the deadline passes.
    // Answers whether onSeen stopped it.
    bool watch(double deadline, const std::function<bool(const Seen&)>& onSeen);
    // Waits until nothing has been drawn for quiet seconds, or until the deadline.
    // Answers whether it went quiet.
    bool settle(double quiet, double deadline);

    // Whether the screen shows a single colour in box: what the server paints as a
    // window's background when it is mapped, before the program has drawn anything.
    bool showsOneColour(const Box& box);

    void pressKey(int keycode);
    void releaseKey(int keycode);
    void click(int x, int y);
    void focus(Window window);

  private:
    Display* display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage damage_ = 0;
};

}  // namespace probe
