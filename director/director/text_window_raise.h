#pragma once
#include <cstdint>

class GLibScDirector;

// Lifts the director's text window into the root job at a key above the scene fader, so
// that it stays visible while a transition runs, and puts it back under the director's
// root sprite when asked or when the scope ends, however it ends (the quit exception
// included), so the window never stays stranded above the screen.
class TextWindowRaise {
public:
    explicit TextWindowRaise(GLibScDirector& director) : director_(director) {}
    ~TextWindowRaise() { Lower(); }
    TextWindowRaise(const TextWindowRaise&) = delete;
    TextWindowRaise& operator=(const TextWindowRaise&) = delete;

    void Raise(int32_t key);
    void Lower();
    bool IsRaised() const { return raised_; }

private:
    GLibScDirector& director_;
    bool raised_ = false;
};
