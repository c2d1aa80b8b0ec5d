#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

class GLibScEffect;
class GLibSprite;
class GLibStandMng;
class IGScPlayer;

// What the scenario effects and the effect line use of the director that runs them. The
// director implements it; tests put a small fake in its place.
class ScEffectHost {
public:
    virtual ~ScEffectHost() = default;

    // The player of the running story; null outside a run.
    virtual IGScPlayer* GetPlayer() = 0;
    // Effects live under this sprite while they run.
    virtual GLibSprite* GetSprite() = 0;
    // A named layer, or a stand's layer for "st" and a slot number; null when none.
    virtual GLibSprite* FindLayer(const char* name) = 0;
    virtual GLibStandMng* GetStandMng() = 0;
    // The player's skip level, capped by the page's setting.
    virtual int32_t GetEffectiveSkipLevel() = 0;
    // A problem in the scenario, for the player's script error log.
    virtual void ScriptError(const std::string& text) = 0;
    // A new, unbound effect for a continual effect node; empty for a command without one.
    virtual ref_ptr<GLibScEffect> CreateEffect(IGCDBNode* node) = 0;
};
