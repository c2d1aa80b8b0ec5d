#include "director/director/director_messages.h"
#include "director/director/effect_params.h"
#include "director/director/sc_effect_line.h"
#include "director/effects/effect_se.h"
#include "director/effects/effect_shake_layer.h"
#include "director/effects/sc_effect_host.h"
#include "director/effects/se_volume.h"
#include "director/stands/glib_stand_mng.h"
#include "foundation/cdb_node.h"
#include "foundation/decimal_text.h"
#include "foundation/error_report.h"
#include "foundation/safe_path.h"
#include "foundation/time_counter.h"
#include "runtime/glib_app_manager.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"

namespace {

using ParamTable = ScEffectLine::ParamTable;

// A parameter the checks have filled in (or that was never asked for: empty).
std::string Param(const ParamTable& params, const char* name) {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}
int32_t Num(const ParamTable& params, const char* name) { return ParseLeadingInt(Param(params, name)); }

// The skip level that ends a wait: 5 only skip-to-menu, 2 the skip keys, 1 also a click.
int32_t WaitLevel(const ParamTable& params) {
    if (Param(params, "skip") != "true") return 5;
    return Param(params, "level") == "text" ? 1 : 2;
}

// One frame step; false when no application runs, so no wait can ever end by time.
bool StepFrame() {
    IGApp* app = GetCurrentApp();
    if (!app) return false;
    app->Step();
    return true;
}

void SetLong(IGCDBNode* page, const char* path, int32_t value) {
    if (page) (void)page->GetLongData(path)->SetValue(value);  // infallible
}
void SetString(IGCDBNode* page, const char* path, const std::string& value) {
    if (page) (void)page->GetStringData(path)->SetString(value.c_str());  // infallible
}

// A fresh copy of a node (an empty node for null); empty when the copy fails.
ref_ptr<IGCDBNode> CopyOf(IGCDBNode* node) {
    ref_ptr<IGCDBNode> copy(new GLibCDBNode);
    if (node && GFailed(copy->CopyFrom(node))) return {};
    return copy;
}

}  // namespace

GResult ScEffectLine::RunCommand(const EffectCommandRule& rule, IGCDBNode* node, ParamTable& params,
                                 IGCDBNode* page) {
    IGScPlayer* player = host_.GetPlayer();
    GLibStandMng* stands = host_.GetStandMng();
    const auto addContinual = [&] {
        const std::string id = Param(params, "id");
        if (player && GFailed(player->AddContinualEffect(id.c_str(), node)))
            GetSystemLog().Print("effects: the continual effect %s cannot be kept on the page", id.c_str());
    };
    switch (rule.command) {
    case EffectCommand::kStop:
        if (player) (void)player->RemoveContinualEffect(Param(params, "id").c_str());  // best-effort
        break;
    case EffectCommand::kContinue:
        if (player) (void)player->ContinueContinualEffect(Param(params, "id").c_str());  // best-effort
        break;
    case EffectCommand::kSeStop:
        StopSound(params);
        break;
    case EffectCommand::kSe:
        if (!Param(params, "id").empty()) addContinual();
        else PlayOneShot(params);
        break;
    case EffectCommand::kSeLoop:
    case EffectCommand::kSeAutoMute:
        addContinual();
        break;
    case EffectCommand::kShake:
        if (!Param(params, "id").empty()) addContinual();
        else RunBlockingShake(node, page);
        break;
    case EffectCommand::kYugami:
        // The distortion reads its values from the node, defaults included.
        for (const char* name : {"lx", "ly", "rad_rate", "spd_rate", "fadein_time", "fadeout_time"})
            (void)node->GetStringData((std::string("param/") + name).c_str())->SetString(Param(params, name).c_str());  // infallible
        addContinual();
        break;
    case EffectCommand::kStMove:
        if (stands && GFailed(stands->MoveStand(Param(params, "char").c_str(), Param(params, "pos").c_str(),
                                                Param(params, "time").c_str(), 2, 0)))
            host_.ScriptError(FormatToString(kMsgStandMoveUnreadable, Param(params, "char").c_str(),
                                             Param(params, "pos").c_str()));
        break;
    case EffectCommand::kWaitStMove:
        if (stands) stands->SetMoveWaitLevel(WaitLevel(params));
        break;
    case EffectCommand::kSFade:
        return SetSceneFade(params, page);
    case EffectCommand::kStFade:
        if (stands) stands->SetFadeMode(Param(params, "type").c_str());
        break;
    case EffectCommand::kTextEffect:
        SetString(page, "page_setting/text_effect/name", Param(params, "type"));
        SetLong(page, "page_setting/text_effect/time", Num(params, "time"));
        break;
    case EffectCommand::kTextSpeed:
        SetLong(page, "page_setting/text_speed/time", Num(params, "time"));
        break;
    case EffectCommand::kWait:
        TimedWait(params);
        break;
    case EffectCommand::kMFade:
        SetLong(page, "page_setting/music_fade/fadein_time", Num(params, "fadein"));
        SetLong(page, "page_setting/music_fade/fadeout_time", Num(params, "fadeout"));
        SetLong(page, "page_setting/music_fade/volchange_time", Num(params, "voltime"));
        break;
    case EffectCommand::kVoiceVolume:
        SetLong(page, "page_setting/voice_setting/volume", Num(params, "vol"));
        break;
    case EffectCommand::kHide:
        SetLong(page, "page_setting/window/hide", 1);
        break;
    case EffectCommand::kMacro:
        RunMacro(params);
        break;
    }
    return kGOk;
}

void ScEffectLine::PlayOneShot(const ParamTable& params) {
    if (host_.GetEffectiveSkipLevel() >= 3) return;
    const std::string file = Param(params, "file");
    IGSeMng* se = SeManager();
    if (!se || !IsContainedPath(file)) return;
    int32_t handle = -1;
    if (GSucceeded(se->PlayFile(("se/" + file).c_str(), 0, &handle)) && handle >= 0)
        (void)se->SetHandleVolume(handle, Num(params, "vol"));  // best-effort
}

void ScEffectLine::StopSound(const ParamTable& params) {
    const std::string id = Param(params, "id");
    GLibScEffect* effect = id.empty() ? nullptr : FindContinualEffect(id);
    if (effect && (effect->GetBoundName() == "se" || effect->GetBoundName() == "se_loop"))
        static_cast<Effect_Se*>(effect)->SetFadeOutTime(Num(params, "fadeout"));
    if (IGScPlayer* player = host_.GetPlayer()) (void)player->RemoveContinualEffect(id.c_str());  // best-effort
}

void ScEffectLine::RunBlockingShake(IGCDBNode* node, IGCDBNode* page) {
    GLibSprite* root = host_.GetSprite();
    if (!root) return;
    ref_ptr<Effect_ShakeLayer> shake(new Effect_ShakeLayer);
    (void)shake->Bind("shake", &host_);  // infallible
    (void)shake->Setup(node, page);  // best-effort
    (void)root->AddChild(shake.Get(), 0);  // infallible
    // The shake detaches itself when its time is over.
    while (shake->HasParent() && StepFrame()) {
    }
    // Without frames it never ran: it must not stay behind.
    if (shake->HasParent()) (void)shake->Detach();  // infallible
}

GResult ScEffectLine::SetSceneFade(ParamTable& params, IGCDBNode* page) {
    ParamTable pairs;
    const std::string text = Param(params, "param");
    if (GFailed(ParseParamPairs(text.c_str(), pairs))) {
        ReportError(kMsgParamParseBox, Param(params, "name").c_str(), text.c_str());
        return kGFail;
    }
    SetString(page, "page_setting/scene_fade/type", Param(params, "type"));
    SetLong(page, "page_setting/scene_fade/time", Num(params, "time"));
    SetLong(page, "page_setting/scene_fade/reload", 1);
    const bool nonwait = Param(params, "nw") == "true" || Param(params, "wa") != "true";
    SetLong(page, "page_setting/scene_fade/nonwait", nonwait ? 1 : 0);
    for (const auto& [key, value] : pairs)
        SetString(page, ("page_setting/scene_fade/param/" + key).c_str(), value);
    return kGOk;
}

void ScEffectLine::TimedWait(const ParamTable& params) {
    IGScPlayer* player = host_.GetPlayer();
    const int32_t time = Num(params, "time");
    const int32_t level = WaitLevel(params);
    if (!StepFrame()) return;
    GLibTimeCounter clock;
    clock.Set(0, 0);
    while (clock.GetTime() < time && !(player && player->GetSkipLevel() >= level) && StepFrame()) {
    }
}

void ScEffectLine::RunMacro(const ParamTable& params) {
    IGScPlayer* player = host_.GetPlayer();
    IGCDBNode* local = player ? player->GetLocalCDB() : nullptr;
    IGCDBNode* current = player ? player->GetPageNode() : nullptr;
    IGCDBNode* previous = player ? player->GetPrevPageNode() : nullptr;
    if (!local || !current || !previous) return;
    // The macro sees the page before this one as its current page and the two pages
    // under "macro_ref"; afterwards both pages and "macro_ref" are as the macro leaves
    // the previous page and as they were otherwise.
    const ref_ptr<IGCDBNode> keptRef = CopyOf(local->GetOrCreateNode("macro_ref"));
    const ref_ptr<IGCDBNode> keptPage = CopyOf(current);
    const std::string label = Param(params, "label");
    // Without the kept copies the pages could not be put back afterwards.
    if (!keptRef || !keptPage) {
        GetSystemLog().Print("effects: the pages cannot be kept, so the macro %s does not run", label.c_str());
        return;
    }
    const bool ready = GSucceeded(local->GetOrCreateNode("macro_ref/page/prior")->CopyFrom(previous)) &&
                       GSucceeded(local->GetOrCreateNode("macro_ref/page/next")->CopyFrom(current)) &&
                       GSucceeded(current->CopyFrom(previous));
    if (ready) {
        const std::array<std::string, 9> a = SplitMacroArgs(Param(params, "param").c_str());
        // The player reports a macro that cannot run; the pages come back either way.
        (void)player->RunMacro(nullptr, label.c_str(), a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(),
                               a[4].c_str(), a[5].c_str(), a[6].c_str(), a[7].c_str(), a[8].c_str());  // best-effort
        // The previous page is as the macro leaves it.
        (void)previous->CopyFrom(current);  // best-effort
    } else {
        GetSystemLog().Print("effects: the pages cannot be prepared, so the macro %s does not run", label.c_str());
    }
    // Copies of nodes that were just copied whole.
    (void)current->CopyFrom(keptPage.Get());  // infallible
    (void)local->GetOrCreateNode("macro_ref")->CopyFrom(keptRef.Get());  // infallible
}
