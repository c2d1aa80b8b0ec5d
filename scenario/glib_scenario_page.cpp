#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"

// The copies have to come before ClearPage, which removes the text, effects and stands they must
// still hold.
void GLibScenario::TurnPage(bool snapshot) {
    IGCDBNode* page = page_.page.Get();
    // Both copies are of one moment, so they share one image of the page.
    if (snapshot && snapshotEnabled_) {
        ref_ptr<IGCDBNode> copy(new GLibCDBNode());
        if (page) (void)GLibCDBNode::CopyToEach(page, {copy.Get(), page_.previous.Get()});  // best-effort
        TakeSnapshot(copy);
    } else if (page && page_.previous) {
        (void)page_.previous->CopyFrom(page);  // infallible
    }
    ClearPage();
}

void GLibScenario::ClearPage() {
    IGCDBNode* page = page_.page.Get();
    if (!page) return;
    // plane/bg and music are not in this list, so they stay until a later row changes them, while
    // an event picture lasts for one page. page_setting is dropped here and filled again from the
    // template below.
    for (const char* path : {"info", "sequence", "effect/line", "text", "page_setting", "plane/cg"}) (void)page->RemoveNode(path);  // optional
    (void)page->GetOrCreateNode("plane/last_stand")->CopyFrom(page->GetOrCreateNode("plane/stand"));  // infallible
    (void)page->RemoveNode("plane/stand");  // optional
    (void)page->RemoveNode("plane/overlap");  // optional
    // Every node of the tree is one of ours.
    if (auto* settings = dynamic_cast<GLibCDBNode*>(page->GetOrCreateNode("page_setting")))
        settings->CopyFromImage(page_.settingTemplate);
}

// A null destination does nothing and counts as success. With source equal to destination, as
// RunRows calls it, the page is built in place on top of what ClearPage left.
GResult GLibScenario::BuildPage(IGCDBNode* source, IGCDBNode* destination) {
    if (!destination) return kGOk;
    if (source && source != destination)
        if (const GResult copied = destination->CopyFrom(source); GFailed(copied)) return copied;
    destination->GetOrCreateNode("plane");

    const CallFrame* frame = GetCurrentFrame();
    if (frame && frame->sheet) {
        const SheetRecord& sheet = *frame->sheet;
        const int32_t row = frame->row;
        // Each text column is written whenever the sheet has it, also when it is empty.
        const struct {
            int32_t column;
            const char* key;
        } texts[] = {
            {kColPageFlag, "page_setting/page_skip/pageflag"},
            {kColText, "text/text"},
            {kColName, "text/name"},
            {kColTrueName, "text/true_name"},
        };
        for (const auto& text : texts) {
            if (!sheet.HasColumn(text.column)) continue;
            (void)destination->GetStringData(text.key)->SetString(ReplaceDefines(sheet.Cell(text.column, row).c_str()).c_str());  // infallible
        }
        if (sheet.HasColumn(kColVoice)) {
            // The first field is read without a size check, so SplitList must give at least one
            // field even for an empty cell. "v12,80" sets the voice to "v12" and the volume to 80;
            // an empty field leaves its value alone.
            const std::vector<std::string> fields = SplitList(ReplaceDefines(sheet.Cell(kColVoice, row).c_str()).c_str());
            if (!fields[0].empty()) (void)destination->GetStringData("text/voice")->SetString(fields[0].c_str());  // infallible
            if (fields.size() > 1 && !fields[1].empty())
                (void)destination->GetLongData("page_setting/voice_setting/volume")->SetValue(PlainNumber(fields[1].c_str()));  // infallible
        }
        BuildPlanes(sheet, row, destination);
        if (sheet.HasColumn(kColComment))
            (void)destination->GetStringData("text/comment")
                ->SetString(ReplaceDefines(sheet.Cell(kColComment, row).c_str()).c_str());  // infallible
    }
    (void)destination->GetStringData("exec_ptr/label")->SetString(frame ? frame->label.key.c_str() : "");  // infallible
    (void)destination->GetLongData("exec_ptr/lineno")->SetValue(frame ? frame->line : 0);  // infallible
    return kGOk;
}

void GLibScenario::ShowPicturesBeforeFirstPage() {
    // firstPage_ is cleared at the end, so a second call in the same run does nothing and RunRows
    // no longer empties the previous page.
    if (!firstPage_) return;
    ref_ptr<IGCDBNode> pictures(new GLibCDBNode());
    (void)pictures->CopyFrom(page_.page.Get());  // infallible
    // Removing page_setting has to come before the window's hide flag is set, or the flag would go
    // with it.
    for (const char* path : {"text", "effect/line", "page_setting"}) (void)pictures->RemoveNode(path);  // optional
    (void)pictures->GetLongData("page_setting/window/hide")->SetValue(1);  // infallible
    // ShowPage takes no page, so the tree to draw is passed through page_.page; this reference
    // keeps the real page alive until it is put back.
    const ref_ptr<IGCDBNode> saved = page_.page;
    page_.page = pictures;
    if (director_) director_->ShowPage();
    page_.page = saved;
    // Called after the real page is back, so that its effects age and not those of the temporary
    // copy.
    AgeContinualEffects();
    firstPage_ = false;
}
