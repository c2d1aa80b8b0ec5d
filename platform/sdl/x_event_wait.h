#pragma once
#include <SDL.h>

#include <cstdint>

namespace platform {

// Waits on the X server's connection itself. SDL's own wait reads the connection about ten
// times a call before it sleeps, which a frame loop that waits every few milliseconds pays
// every frame; this one looks at Xlib's queue, flushes and sleeps in one poll.
class XEventWait {
public:
    // Takes the connection of the window's display; only while SDL runs on X11.
    void Attach(SDL_Window* window);
    bool IsAttached() const { return fd_ >= 0; }
    // True as soon as the connection has something to read (or Xlib already holds events),
    // false when the time ran out.
    bool Wait(uint32_t timeoutMs);

private:
    using EventsQueued = int (*)(void* display, int mode);
    using Flush = int (*)(void* display);

    void* display_ = nullptr;
    int fd_ = -1;
    EventsQueued eventsQueued_ = nullptr;
    Flush flush_ = nullptr;
};

}  // namespace platform
