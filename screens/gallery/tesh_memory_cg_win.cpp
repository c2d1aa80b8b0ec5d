/*
 * Builds the picture grid in one pass: the table's numbered children are sorted into groups, their
 * seen marks are read on the way, and the groups with something to show become thumbnails.
 */
#include "screens/gallery/tesh_memory_cg_win.h"

#include <string>

#include "foundation/error_report.h"
#include "ui/parts/interface_picture.h"
#include "screens/gallery/decimal_children.h"
#include "screens/gallery/gallery_pictures.h"

namespace {

constexpr char kAllSeenFrame[] = "pic/parts/memory/thumb_full.pgx";

}  // namespace

void TeshMemoryCgWin::Setup(IGScPlayer& player) {
    BuildGrid();
    IGCDBNode* pictures = player.GetTableCDB()->GetOrCreateNode("/cg");
    IGCDBNode* seenMarks = player.GetGlobalCDB()->GetOrCreateNode("/cg");
    uint32_t seenCount = 0;
    const std::vector<int32_t> numbers = DecimalChildren(pictures);
    groups_ = GroupCgPictures(numbers, [&](int32_t number) {
        const bool seen = seenMarks->GetLongData(std::to_string(number).c_str())->GetValue() != 0;
        // The share shown later is right only if this is asked exactly once for each number.
        seenCount += seen;
        return seen;
    });
    ShowCompletion(seenCount, uint32_t(numbers.size()));

    for (size_t i = 0; i < groups_.size(); ++i) {
        const CgGroup& group = groups_[i];
        const std::string name =
            pictures->GetStringData(FormatToString("%d/thumbnail", int(group.numbers[0])).c_str())->GetString();
        // A skipped group still uses up its index: with group 1 unseen, the ids are 0 and 2.
        if (!group.AnySeen() || name.empty()) continue;
        GetList()->AddThumb(int32_t(i), LoadInterfacePicture(("pic/" + name).c_str()).Get(),
                            group.AllSeen() ? kAllSeenFrame : kGalleryThumbFrame, true);
    }
}
