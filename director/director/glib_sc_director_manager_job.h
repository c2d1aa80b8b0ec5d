#pragma once
#include <cstdint>

#include "director/director/glib_sc_director.h"
#include "foundation/time_counter.h"
#include "runtime/glib_job.h"

class IGInput;

// The director's per-frame job: turns the input actions of the game into the player's
// requests, and lowers the music while a voice plays when the user asked for that.
class GLibScDirector::ManagerJob : public GLibJob {
public:
    // Input action codes of the game that become requests.
    static constexpr uint32_t kActionRightClickMenu = 0x10000013;
    static constexpr uint32_t kActionPageBack = 0x10000014;
    static constexpr uint32_t kActionHistory = 0x10000015;
    static constexpr uint32_t kActionPageForward = 0x10000016;
    static constexpr uint32_t kActionWindowHide = 0x10000017;
    static constexpr uint32_t kActionSkipToMenu = 0x10000018;
    static constexpr uint32_t kActionAutoplay = 0x10000019;
    static constexpr uint32_t kActionMute = 0x1000001a;
    static constexpr uint32_t kActionSystemMenu = 0x1000001b;
    // Development builds: the keys 'S' and 'L' (each key is an action of its own code)
    // save to and load from the test save.
    static constexpr uint32_t kKeySaveTest = 0x53;
    static constexpr uint32_t kKeyLoadTest = 0x4c;

    // How far the music drops under a voice, and how long the drop and the return take.
    static constexpr int32_t kDuckDepth = 1000;
    static constexpr int32_t kDuckMs = 700;

    explicit ManagerJob(GLibScDirector* director) : director_(director) {}

    void Process() override;

private:
    enum DuckState : int32_t { kIdle = 0, kLowered = 1, kLowering = 2, kRestoring = 3 };

    void PostRequests(IGScPlayer* player, IGInput* input);
    void Duck(IGScPlayer* player);

    GLibScDirector* director_;  // owns this job
    GLibTimeCounter duckTimer_;  // its state is the DuckState
    GLibTimeCounter historyGuard_;
};
