#pragma once
#include <cstdint>

class IGFaderPlugin;

// Screen transitions through the display's scene fader, each a few frame steps of the
// running application around one call on the fader. A transition is always: PrepareFade,
// build the new scene, RunFader (or StartFader to let it run on by itself).
//
// The fader takes over the transition: a new plug-in (reference count 0) may be handed in
// directly. Should a frame step leave by an exception (the quit exception), the fader is
// stopped on the way out, so the effector, its captured pictures and the transition are
// let go of instead of waiting on the screen for a frame that never comes.

// A frame, capture the screen, a frame.
void PrepareFade();
// A frame, start the transition, a frame; the transition runs on in later frames.
void StartFader(IGFaderPlugin* transition, int32_t duration);
// A frame, start the transition, then frames until it has ended (at least one).
void RunFader(IGFaderPlugin* transition, int32_t duration);
// A frame, stop the fader, a frame.
void EndFade();
// Ends a running transition at once, without a frame: for clean-up on the way out of a
// wait that the quit exception leaves.
void StopSceneFader();
// True while the display's scene fader runs a transition.
bool IsSceneFading();
