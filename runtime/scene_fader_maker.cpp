/*
 * Keeps the installed maker in one plain global, where a later installation replaces the earlier.
 */
#include "runtime/scene_fader_maker.h"

namespace {
SceneFaderMaker g_maker = nullptr;
}  // namespace

void SetSceneFaderMaker(SceneFaderMaker maker) { g_maker = maker; }

ref_ptr<IGSceneFader> MakeSceneFader(IGDisplay* display) {
    return g_maker ? g_maker(display) : ref_ptr<IGSceneFader>();
}
