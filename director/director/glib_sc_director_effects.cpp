/*
 * Joins the director and its effect line in both directions. Page and effect calls on the director
 * go on to effectLine_, and DirectorEffectHost hands the questions of its callers back to the
 * director. CheckPage is the one call with steps of its own, since it swaps the player around the
 * check.
 */
#include "director/director/director_effect_host.h"
#include "director/director/glib_sc_director.h"
#include "director/director/page_check.h"
#include "director/effects/create_sc_effect.h"

GResult GLibScDirector::StartPageEffects(IGCDBNode* page) { return effectLine_.StartPageEffects(page); }

GResult GLibScDirector::ExecEffectLine(IGCDBNode* node, IGCDBNode* page, bool checkOnly) {
    return effectLine_.ExecEffectLine(node, page, checkOnly);
}

ref_ptr<GLibScEffect> GLibScDirector::CreateEffect(IGCDBNode* node) { return CreateScEffect(node); }

// Returns kGOk whatever the check finds, so the result says nothing about the page.
GResult GLibScDirector::CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream*) {
    // The effect lines and the table look-ups use the player being checked.
    const ref_ptr<IGScPlayer> kept = player_;
    player_ = ref_ptr<IGScPlayer>(player);
    CheckPageContent(page, player, effectLine_, textWindow_.Get(), effectHost_);
    player_ = kept;
    return kGOk;
}

IGScPlayer* DirectorEffectHost::GetPlayer() { return director_.GetPlayer(); }
GLibSprite* DirectorEffectHost::GetSprite() { return director_.GetSprite(); }
GLibSprite* DirectorEffectHost::FindLayer(const char* name) { return director_.FindLayer(name); }
GLibStandMng* DirectorEffectHost::GetStandMng() { return director_.GetStandMng(); }
int32_t DirectorEffectHost::GetEffectiveSkipLevel() { return director_.GetEffectiveSkipLevel(); }
// The text is passed as an argument to "%s", so a percent sign in it is printed and not read as a
// format.
void DirectorEffectHost::ScriptError(const std::string& text) { director_.ScriptError("%s", text.c_str()); }
ref_ptr<GLibScEffect> DirectorEffectHost::CreateEffect(IGCDBNode* node) { return director_.CreateEffect(node); }
