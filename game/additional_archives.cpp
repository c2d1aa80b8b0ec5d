/*
 * Takes the list apart item by item, reads each archive's small "alias" entry and passes its text
 * to the stream manager as the group to join. A failing item is skipped and the rest still go on,
 * in list order.
 */
#include "game/additional_archives.h"

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ig_stream_mng.h"

namespace {
// An alias names a folder group; anything longer is no alias.
constexpr uint32_t kMaxAliasSize = 64;
}  // namespace

void MountAdditionalArchives(std::string list) {
    IGStreamMng* streams = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    while (streams && !list.empty()) {
        const std::string item = list.substr(0, list.find(','));
        // Removes the item and its comma before any continue, so a skipped item cannot repeat:
        // "a,b" leaves "b", and the last item leaves an empty list, which ends the loop.
        list.erase(0, std::min(list.size(), item.size() + 1));
        // An empty item names no archive: the stream manager would refuse its "/alias".
        if (item.empty()) continue;
        const ref_ptr<IGStream> alias = OpenStream((item + "/alias").c_str());
        if (!alias) continue;
        // Checked before the buffer is allocated, so the entry's size cannot demand a large one;
        // exactly 64 bytes still pass.
        if (alias->GetSize() > kMaxAliasSize) {
            DebugPrint(GetDebugSink(), "start-up: the alias of %s is too long; the archive is left out", item.c_str());
            continue;
        }
        std::string group(alias->GetSize(), '\0');
        if (alias->Read(group.data(), uint32_t(group.size())) != group.size()) continue;
        if (GFailed(streams->AddPath(group.c_str(), item.c_str())))
            DebugPrint(GetDebugSink(), "start-up: the folder %s lies outside the game; the archive is left out",
                       item.c_str());
    }
}
