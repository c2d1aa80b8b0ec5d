#include "scenario/scenario_streams.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ig_stream_mng.h"

void SetStreamFolder(const char* alias, const char* folder) {
    IGStreamMng* mng = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    if (mng) mng->SetPath(alias, folder);
}

ref_ptr<IGStream> OpenScenarioTable(const std::string& name) {
    ref_ptr<IGStream> stream = OpenStream(("scenario/" + name + ".csv").c_str());
    if (!stream) stream = OpenStream(("scenario/" + name + ".bcs").c_str());
    return stream;
}
