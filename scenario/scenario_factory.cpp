/*
 * Hands the interface manager a factory for the scenario player; a null manager yields kGFail.
 */
#include "scenario/scenario_factory.h"

#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "scenario/glib_scenario.h"

[[nodiscard]] GResult RegisterScenarioFactory(IGInterfaceMng* mng) {
    if (!mng) return kGFail;
    return mng->RegisterFactory(kClassGLibScenario, new GLibFactory<GLibScenario>());
}
