#pragma once
#include <string>

#include "director/effects/sc_effect_host.h"
#include "scenario/ig_sc_player.h"

// What the page check needs of a director when the story is checked without a screen:
// the player, and its script error log for the reports. There are no layers, stands or
// effects to reach; checked effect lines never run.
class StoryCheckHost : public ScEffectHost {
public:
    explicit StoryCheckHost(IGScPlayer& player) : player_(player) {}

    IGScPlayer* GetPlayer() override { return &player_; }
    GLibSprite* GetSprite() override { return nullptr; }
    GLibSprite* FindLayer(const char*) override { return nullptr; }
    GLibStandMng* GetStandMng() override { return nullptr; }
    int32_t GetEffectiveSkipLevel() override { return 0; }
    void ScriptError(const std::string& text) override { (void)player_.ScriptErrorLog(text.c_str()); }  // infallible
    ref_ptr<GLibScEffect> CreateEffect(IGCDBNode*) override { return {}; }

private:
    IGScPlayer& player_;
};
