#pragma once
#include <memory>
#include <string>

#include "foundation/iunknown.h"

// A text on the screen while one of the player's authoring aids runs: the checker's
// progress and the debug link's waiting notice. The game fills these in with its text
// sprite; until it registers a maker, the texts go to the debugger output.
class ScenarioNotice {
public:
    enum class Kind {
        kCheckProgress,  // 640 x 480 above everything else (key 100000); lines are added
        kLinkWaiting,    // sized to its text (key 10000)
    };

    ScenarioNotice() = default;
    ScenarioNotice(const ScenarioNotice&) = delete;
    ScenarioNotice& operator=(const ScenarioNotice&) = delete;
    // Leaves the screen.
    virtual ~ScenarioNotice() = default;
    // Appends Shift-JIS text; "\n" breaks the line.
    virtual void Add(const std::string& text) = 0;
};

// The service registered under kInstanceScenarioNoticeMaker.
class IGScenarioNoticeMaker : public IUnknown {
public:
    // Null when the notice cannot be shown: its text then goes to the debugger output.
    virtual std::unique_ptr<ScenarioNotice> MakeNotice(ScenarioNotice::Kind kind) = 0;
};

// A notice that is shown until it is destroyed: the registered maker's, or the debugger
// output's.
std::unique_ptr<ScenarioNotice> MakeScenarioNotice(ScenarioNotice::Kind kind);
