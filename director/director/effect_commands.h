#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// How an effect-line command's parameter is checked before the command runs.
struct EffectParamRule {
    enum class Kind {
        kRequired,  // missing: the line fails
        kDefault,   // missing: the default text stands in
        kList,      // a list "a,b,c" of at most three elements; only reported when malformed
    };
    const char* name;
    Kind kind;
    const char* defaultText = "";
    bool numeric = false;
};

enum class EffectCommand {
    kStop, kContinue, kSeStop, kSe, kSeLoop, kSeAutoMute, kShake, kYugami, kStMove, kWaitStMove,
    kSFade, kStFade, kTextEffect, kTextSpeed, kWait, kMFade, kVoiceVolume, kHide, kMacro,
};

struct EffectCommandRule {
    const char* word;
    EffectCommand command;
    std::vector<EffectParamRule> params;  // in the order they are checked
};

// The command of that word; null for a word the effect line does not know.
const EffectCommandRule* FindEffectCommand(std::string_view word);

// The time of a stand move that gives none, in ms per segment.
inline constexpr const char* kDefaultStandMoveMs = "700";
