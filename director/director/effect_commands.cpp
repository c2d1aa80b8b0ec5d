/*
 * Holds the table of effect commands a script can name and looks them up by word. Each entry ties
 * a word to its EffectCommand value and to the rules of its parameters, written with the small
 * helpers below. Defaults are kept as text, numbers included, and the numeric flag marks those
 * that must be numbers.
 */
#include "director/director/effect_commands.h"

namespace {

using Kind = EffectParamRule::Kind;

// The empty text means a required parameter carries no default.
EffectParamRule Required(const char* name, bool numeric = false) { return {name, Kind::kRequired, "", numeric}; }
EffectParamRule Default(const char* name, const char* text, bool numeric = false) {
    return {name, Kind::kDefault, text, numeric};
}
// Number("fadeout", "700") gives the rule {"fadeout", kDefault, "700", true}.
EffectParamRule Number(const char* name, const char* text) { return Default(name, text, true); }
EffectParamRule List(const char* name) { return {name, Kind::kList}; }

const std::vector<EffectCommandRule>& Commands() {
    // Built on the first call and constant from then on, so pointers to its entries stay valid
    // until the program's static objects are destroyed.
    static const std::vector<EffectCommandRule> commands = {
        {"stop", EffectCommand::kStop, {Required("id")}},
        {"continue", EffectCommand::kContinue, {Required("id")}},
        {"se_stop", EffectCommand::kSeStop, {Required("id"), Number("fadeout", "1500")}},
        {"se", EffectCommand::kSe,
         {Required("file"), Number("vol", "0"), Default("id", ""), Number("fadein", "0"), Number("fadeout", "700")}},
        {"se_loop", EffectCommand::kSeLoop,
         {Required("file"), Number("vol", "0"), Number("fadein", "0"), Number("fadeout", "700"),
          Default("id", "env_se")}},
        {"se_auto_mute", EffectCommand::kSeAutoMute,
         {Required("target_id"), Required("true_name"), Default("id", "se_auto_mute")}},
        {"shake", EffectCommand::kShake,
         {Default("id", ""), Default("target", "sc"), List("time"), List("x"), List("y"), Number("edge", "0")}},
        {"yugami", EffectCommand::kYugami,
         {Required("id"), Number("lx", "100"), Number("ly", "100"), Number("rad_rate", "100"),
          Number("spd_rate", "100"), Number("fadein_time", "0"), Number("fadeout_time", "0")}},
        {"st_move", EffectCommand::kStMove,
         {Default("id", ""), Required("char"), Required("pos"), Number("time", kDefaultStandMoveMs)}},
        {"wait_st_move", EffectCommand::kWaitStMove, {Default("skip", "true")}},
        {"s_fade", EffectCommand::kSFade,
         {Number("time", "700"), Default("type", "cross"), Default("param", ""), Default("nw", "false"),
          Default("wa", "false")}},
        {"st_fade", EffectCommand::kStFade, {Default("type", "scene")}},
        {"text_effect", EffectCommand::kTextEffect, {Default("type", "fade"), Number("time", "150")}},
        {"text_speed", EffectCommand::kTextSpeed, {Required("time", true)}},
        {"wait", EffectCommand::kWait, {Required("time", true), Default("skip", "true"), Default("level", "pause")}},
        {"m_fade", EffectCommand::kMFade, {Number("fadein", "0"), Number("fadeout", "700"), Number("voltime", "0")}},
        {"voice_volume", EffectCommand::kVoiceVolume, {Number("vol", "0")}},
        {"hide", EffectCommand::kHide, {}},
        {"macro", EffectCommand::kMacro, {Required("label"), Default("param", "")}},
    };
    return commands;
}

}  // namespace

// Scans the table for an exact, case-sensitive match: "se" never finds "se_stop", so the order of
// entries does not matter as long as the words stay unique. The caller must not delete the result.
const EffectCommandRule* FindEffectCommand(std::string_view word) {
    for (const EffectCommandRule& rule : Commands())
        if (word == rule.word) return &rule;
    // An unknown word gives null, so callers must test for it before using the rule.
    return nullptr;
}
