#include "screens/gallery/tesh_memory_event_win.h"

#include <string>

#include "foundation/error_report.h"
#include "ui/parts/interface_picture.h"
#include "screens/gallery/decimal_children.h"
#include "screens/gallery/gallery_pictures.h"

namespace {

// The player read into the label: its read mark, the highest line read, is above 0.
bool IsRead(IGScPlayer& player, const std::string& label) {
    if (label.empty()) return false;
    return player.GetGlobalCDB()->GetLongData(("labels/" + label).c_str())->GetValue() != 0;
}

}  // namespace

void TeshMemoryEventWin::Setup(IGScPlayer& player) {
    BuildGrid();
    IGCDBNode* events = player.GetTableCDB()->GetOrCreateNode("/event");
    IGCDBNode* pictures = player.GetTableCDB()->GetOrCreateNode("/cg");
    uint32_t readCount = 0;
    for (int32_t number : DecimalChildren(events)) {
        IGCDBNode* event = events->GetOrCreateNode(FormatToString("%d/", int(number)).c_str());
        const bool read = IsRead(player, event->GetStringData("label")->GetString());
        readCount += read;
        entries_.push_back(EventEntry{number, read});
        if (!read) continue;
        const int32_t picture = event->GetLongData("cg")->GetValue();
        const std::string name = pictures->GetStringData(FormatToString("%d/thumbnail", int(picture)).c_str())->GetString();
        // A scene without a thumbnail is listed without a picture.
        ref_ptr<IGBg> thumbnail = name.empty() ? ref_ptr<IGBg>() : LoadInterfacePicture(("pic/" + name).c_str());
        // Scenes have no fully-read frame.
        GetList()->AddThumb(int32_t(entries_.size() - 1), thumbnail.Get(), kGalleryThumbFrame, true);
    }
    ShowCompletion(readCount, uint32_t(entries_.size()));
}
