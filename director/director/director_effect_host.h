/*
 * Gives effects the player, sprites, stand manager, skip level, error output and effect creation
 * through the ScEffectHost interface. It holds the director by reference only, so the director
 * must outlive it.
 */
#pragma once
#include <string>

#include "director/effects/sc_effect_host.h"

class GLibScDirector;

// The director as its effects and its effect line reach it.
class DirectorEffectHost : public ScEffectHost {
public:
    explicit DirectorEffectHost(GLibScDirector& director) : director_(director) {}

    IGScPlayer* GetPlayer() override;
    GLibSprite* GetSprite() override;
    GLibSprite* FindLayer(const char* name) override;
    GLibStandMng* GetStandMng() override;
    int32_t GetEffectiveSkipLevel() override;
    void ScriptError(const std::string& text) override;
    ref_ptr<GLibScEffect> CreateEffect(IGCDBNode* node) override;

private:
    GLibScDirector& director_;
};
