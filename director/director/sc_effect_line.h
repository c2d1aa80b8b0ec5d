#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "director/director/effect_commands.h"
#include "director/effects/glib_sc_effect.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"

class IGScPlayer;
class ScEffectHost;

// The director's effect line: runs (or only checks) a page's effect commands, and keeps
// the running continual effects in step with the page's "effect/continual" nodes.
class ScEffectLine {
public:
    using ParamTable = std::map<std::string, std::string>;

    explicit ScEffectLine(ScEffectHost& host) : host_(host) {}

    // Runs the page's effect lines, then starts, refreshes and stops continual effects so
    // that exactly those the page lists run. Returns 0.
    [[nodiscard]] GResult StartPageEffects(IGCDBNode* page);
    // Checks every effect line of the page without running any.
    void CheckPageEffects(IGCDBNode* page);
    // Checks one effect line's parameters (reporting each problem as a script error) and,
    // unless checkOnly, runs it. kGFail for a missing required parameter or a bad "s_fade"
    // parameter text; 0 otherwise, also for an unknown command.
    [[nodiscard]] GResult ExecEffectLine(IGCDBNode* node, IGCDBNode* page, bool checkOnly);

    // The parsers of effect-line parameters, reporting a malformed text as a script error.
    [[nodiscard]] GResult ParseParamPairs(const char* text, ParamTable& out);
    [[nodiscard]] GResult ParseParamList(const char* text, std::vector<std::string>& out);

    // The running continual effect of that name, or null.
    GLibScEffect* FindContinualEffect(const std::string& name) const;
    size_t GetContinualEffectCount() const { return continual_.size(); }

private:
    struct Continual {
        bool seen = false;
        ref_ptr<GLibScEffect> effect;
    };

    // Reports what is wrong with the parameters and fills in defaults; false when a
    // required parameter is missing.
    bool CheckParams(const EffectCommandRule& command, const std::string& word, ParamTable& params);
    void CheckListParam(const std::string& word, const std::string& value);
    // Each effect line of the page, with current as the page it writes to.
    void RunLines(IGCDBNode* page, IGCDBNode* current, bool checkOnly);
    void ReconcileContinualEffects(IGCDBNode* page);
    void StartContinualEffect(IGCDBNode* node, IGCDBNode* page);

    [[nodiscard]] GResult RunCommand(const EffectCommandRule& rule, IGCDBNode* node, ParamTable& params, IGCDBNode* page);
    void PlayOneShot(const ParamTable& params);
    void StopSound(const ParamTable& params);
    void RunBlockingShake(IGCDBNode* node, IGCDBNode* page);
    [[nodiscard]] GResult SetSceneFade(ParamTable& params, IGCDBNode* page);
    void TimedWait(const ParamTable& params);
    void RunMacro(const ParamTable& params);

    ScEffectHost& host_;
    std::map<std::string, Continual> continual_;
};
