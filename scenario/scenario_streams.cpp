/*
 * Points stream manager aliases at folders and opens scenario tables by bare name. The .csv form
 * is tried first, so it wins when both forms exist.
 */
#include "scenario/scenario_streams.h"

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ig_stream_mng.h"
#include "foundation/sjis.h"

// A refusal reaches only the log, so the caller cannot tell it from success; without a stream
// manager the call does nothing. The folder is Shift-JIS and is converted for the log, with "?"
// printed when that fails.
void SetStreamFolder(const char* alias, const char* folder) {
    IGStreamMng* mng = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    // A folder that leaves the game's folder is refused: the alias then finds no files.
    if (mng && GFailed(mng->SetPath(alias, folder)))
        GetSystemLog().Print("The folder \"%s\" for \"%s\" is refused.", SjisToUtf8(folder ? folder : "").value_or("?").c_str(),
                             alias ? alias : "");
}

ref_ptr<IGStream> OpenScenarioTable(const std::string& name) {
    ref_ptr<IGStream> stream = OpenStream(("scenario/" + name + ".csv").c_str());
    if (!stream) stream = OpenStream(("scenario/" + name + ".bcs").c_str());
    return stream;
}
