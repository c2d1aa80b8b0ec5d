/*
 * Picks the effect class by an exact match of the node's command; "se" and "se_loop" share one
 * class, whose Setup reads the command again to decide whether the sound loops.
 */
#include "director/effects/create_sc_effect.h"

#include "director/effects/effect_se.h"
#include "director/effects/effect_shake_layer.h"
#include "director/effects/effect_yugami.h"
#include "director/effects/se_auto_fader.h"
#include "scenario/cdb_read.h"

ref_ptr<GLibScEffect> CreateScEffect(IGCDBNode* node) {
    const std::string command = FindCDBString(node, "command");
    if (command == "se" || command == "se_loop") return ref_ptr<GLibScEffect>(new Effect_Se);
    if (command == "shake") return ref_ptr<GLibScEffect>(new Effect_ShakeLayer);
    if (command == "se_auto_mute") return ref_ptr<GLibScEffect>(new SEAutoFader);
    if (command == "yugami") return ref_ptr<GLibScEffect>(new Effect_Yugami);
    return {};
}
