/*
 * Reads CSV streams into numbered sheets and fills the label map from their rows. The project's
 * file list comes from table_, so LoadTables has to run before OpenProjectSheets, which hands each
 * stream it can open to AppendFile. AppendFile stores the sheet and passes it to
 * RegisterSheetLabels. The sheet number ties sheets_ to labels_, and RemoveSheet uses it to drop a
 * sheet's labels along with the sheet.
 */
#include <string>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/data_tables.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_streams.h"

GResult GLibScenario::AppendFile(IGStream* stream, const char* name) {
    ref_ptr<GLibCsvRead> table(new GLibCsvRead());
    if (!stream || !table->Load(stream)) {
        ReportFormatted("%s", kMsgAppendFileBadStream);
        return kGFail;
    }
    // The number is used up even when the sheet is refused below, so a later sheet gets a
    // different one.
    const int32_t number = nextSheetNumber_++;
    ref_ptr<SheetRecord> sheet(new SheetRecord(name ? name : "", number, table));
    if (!sheet->HasColumn(kColSeq)) {
        ReportFormatted("%s", kMsgSeqRequired);
        if (!sheet->HasColumn(kColLine)) ReportFormatted("%s", kMsgLineRequired);
        return kGFail;
    }
    sheets_[number] = sheet;
    return RegisterSheetLabels(*sheet);
}

// Walks the rows once, keeping the latest '@' or '&' name so that '*' labels can be keyed under
// it. In sheet 3, "*a" before any such row becomes "__label_3__.a"; after "@intro" it becomes
// "intro.a".
GResult GLibScenario::RegisterSheetLabels(SheetRecord& sheet) {
    LabelRecord top;
    top.key = FormatToString("__label_%d__", sheet.Number());
    top.enclosing = top.key;
    top.row = 1;
    top.sheet = sheet.Number();
    top.kind = LabelKind::Big;
    labels_[top.key] = top;

    std::string enclosing = top.key;
    bool enclosingIsSub = false;
    for (int32_t row = 1; row < sheet.RowCount(); ++row) {
        const std::string seq = sheet.Cell(kColSeq, row);
        const char first = seq.empty() ? '\0' : seq[0];
        if (first == '#') continue;
        if (first == '@' || first == '&' || first == '*') {
            if (!sheet.CellHasValue(kColLine, row) || sheet.IsContinuationRow(row)) ReportFormatted(kMsgLabelOffLine, row);
            LabelRecord label;
            const std::string name = seq.substr(1);
            if (first == '*') {
                // Empty only after a bare "@" or "&": until the first such row, the sheet's own
                // top label encloses.
                if (enclosing.empty()) {
                    ReportFormatted(kMsgBadSmallLabel, seq.c_str());
                    return kGFail;
                }
                label.key = enclosing + "." + name;
                label.enclosing = enclosing;
                label.small = name;
                label.kind = enclosingIsSub ? LabelKind::SmallInSub : LabelKind::SmallInBig;
            } else {
                label.key = name;
                label.enclosing = name;
                label.kind = first == '@' ? LabelKind::Big : LabelKind::Sub;
                enclosing = name;
                enclosingIsSub = first == '&';
            }
            label.row = row;
            label.line = sheet.LineNumber(row);
            label.sheet = sheet.Number();
            // The map spans all loaded sheets, so a name taken in another sheet fails here too,
            // while "*a" may repeat under different enclosing labels.
            if (labels_.count(label.key)) {
                ReportFormatted(kMsgDuplicateLabel, seq.c_str());
                return kGFail;
            }
            labels_.emplace(label.key, std::move(label));
        } else if (first != '$' && first != '\0') {
            ReportFormatted(kMsgBadSequenceCell, seq.c_str());
            return kGFail;
        }
        // A row with content needs a line number; blank rows pass, and '#' rows have already been
        // skipped above.
        if (sheet.CellHasValue(kColLine, row) || !sheet.RowHasValue(row)) continue;
        ReportFormatted(kMsgMissingLineNumber, sheet.Number(), row);
        return kGFail;
    }
    return kGOk;
}

GResult GLibScenario::RemoveSheet(const char* name) {
    const std::string wanted = name ? name : "";
    for (auto it = sheets_.begin(); it != sheets_.end(); ++it) {
        if (!EqualsNoCaseSjis(it->second->Name(), wanted)) continue;
        const int32_t number = it->first;
        sheets_.erase(it);
        std::erase_if(labels_, [number](const auto& entry) { return entry.second.sheet == number; });
        return kGOk;
    }
    return kGFail;
}

GResult GLibScenario::OpenProjectSheets(bool macroFiles) {
    sheets_.clear();
    labels_.clear();
    IGCDBData* data = table_ ? table_->FindData(macroFiles ? "project/macrofiles" : "project/files") : nullptr;
    // A missing list, or one of another type, counts as a project without sheets, not as a
    // failure.
    if (!data || data->GetType() != kCDBStringArray) return kGOk;
    auto* files = static_cast<IGCDBDataStringArray*>(data);
    for (uint32_t i = 0; i < files->GetCount(); ++i) {
        const std::string entry = files->GetAt(static_cast<int32_t>(i));
        ref_ptr<IGStream> stream = OpenScenarioTable(entry);
        // An entry that does not open is skipped, but one that opens and is refused ends the
        // loading.
        if (!stream) continue;
        const GResult result = AppendFile(stream.Get(), entry.c_str());
        if (GFailed(result)) return result;
    }
    return kGOk;
}

GResult GLibScenario::LoadTables() {
    table_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    return LoadDataTables(table_.Get());
}
