#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"

void GLibScenario::TurnPage(bool snapshot) {
    IGCDBNode* page = page_.page.Get();
    // Both copies are of one moment, so they share one image of the page.
    if (snapshot && snapshotEnabled_) {
        ref_ptr<IGCDBNode> copy(new GLibCDBNode());
        if (page) (void)GLibCDBNode::CopyToEach(page, {copy.Get(), page_.previous.Get()});  // best-effort
        TakeSnapshot(copy);
    } else if (page && page_.previous) {
        page_.previous->CopyFrom(page);
    }
    ClearPage();
}

void GLibScenario::ClearPage() {
    IGCDBNode* page = page_.page.Get();
    if (!page) return;
    for (const char* path : {"info", "sequence", "effect/line", "text", "page_setting", "plane/cg"}) page->RemoveNode(path);
    page->GetOrCreateNode("plane/last_stand")->CopyFrom(page->GetOrCreateNode("plane/stand"));
    page->RemoveNode("plane/stand");
    page->RemoveNode("plane/overlap");
    if (page_.settingTemplate) page->GetOrCreateNode("page_setting")->CopyFrom(page_.settingTemplate.Get());
}

GResult GLibScenario::BuildPage(IGCDBNode* source, IGCDBNode* destination) {
    if (!destination) return kGOk;
    if (source && source != destination) destination->CopyFrom(source);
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
            destination->GetStringData(text.key)->SetString(ReplaceDefines(sheet.Cell(text.column, row).c_str()).c_str());
        }
        if (sheet.HasColumn(kColVoice)) {
            const std::vector<std::string> fields = SplitList(ReplaceDefines(sheet.Cell(kColVoice, row).c_str()).c_str());
            if (!fields[0].empty()) destination->GetStringData("text/voice")->SetString(fields[0].c_str());
            if (fields.size() > 1 && !fields[1].empty())
                destination->GetLongData("page_setting/voice_setting/volume")->SetValue(PlainNumber(fields[1].c_str()));
        }
        BuildPlanes(sheet, row, destination);
        if (sheet.HasColumn(kColComment))
            destination->GetStringData("text/comment")
                ->SetString(ReplaceDefines(sheet.Cell(kColComment, row).c_str()).c_str());
    }
    destination->GetStringData("exec_ptr/label")->SetString(frame ? frame->label.key.c_str() : "");
    destination->GetLongData("exec_ptr/lineno")->SetValue(frame ? frame->line : 0);
    return kGOk;
}
