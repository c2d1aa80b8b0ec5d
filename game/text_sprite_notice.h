#pragma once
#include <memory>
#include <string>

#include "foundation/ref_ptr.h"
#include "scenario/scenario_notice.h"

class GLibRootJob;
class GLibTextSprite;

// An authoring aid's notice as a text sprite in the root job: the checker's progress as a
// 640 x 480 page above everything else, the debug link's waiting notice sized to its text.
// The text shows at once, as it is added, and leaves the screen with the notice.
class TextSpriteNotice final : public ScenarioNotice {
public:
    TextSpriteNotice(GLibRootJob& root, Kind kind);
    ~TextSpriteNotice() override;
    void Add(const std::string& text) override;

private:
    ref_ptr<GLibTextSprite> sprite_;
};

// The game's notice maker, registered while the application runs: no notice without a
// root job to show it in, so that the text goes to the debugger output instead.
class TextSpriteNoticeMaker final : public GLibUnknown<IGScenarioNoticeMaker> {
public:
    std::unique_ptr<ScenarioNotice> MakeNotice(ScenarioNotice::Kind kind) override;
};
