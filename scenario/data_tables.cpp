/*
 * Copies the scenario's data tables into database items. LoadDataTables calls the loaders in turn;
 * a loader here names its columns and passes LoadTable a function that writes one row. That
 * function reads cells by enum values, which are positions in the column list beside it, so the
 * enum and the list must stay in the same order. LoadTable hands over rows only after the table
 * has opened and its required columns are found, so a rejected table writes nothing.
 */
#include "scenario/data_tables.h"

#include <string>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "scenario/data_table.h"
#include "scenario/scenario_messages.h"

namespace {

// The required columns are the first ones in the list, so a new optional column belongs after
// them. The first one missing ends the check, so the message appears once per table.
bool HasRequired(const DataTable& table, size_t required, const char* message) {
    for (size_t column = 0; column < required; ++column) {
        if (table.Has(column)) continue;
        // Passed as an argument, not as the format, so a percent sign in the message, as in %no%,
        // prints as it is.
        ReportError("%s", message);
        return false;
    }
    return true;
}

// Runs fill over the table's entry rows when the table exists and has its required columns.
template <class Fill>
[[nodiscard]] GResult LoadTable(const char* baseName, std::initializer_list<const char*> columns, size_t required,
                  const char* message, Fill fill) {
    ref_ptr<GLibCsvRead> csv;
    const GResult opened = OpenDataTable(baseName, csv);
    // A table that does not exist returns kGOk here with no rows passed on: tables are optional.
    if (GFailed(opened) || !csv) return opened;
    DataTable table(csv, columns);
    if (!HasRequired(table, required, message)) return kGFail;
    // Row 0 is the header.
    for (int32_t row = 1; row < table.RowCount(); ++row) fill(table, row);
    return kGOk;
}

// Rows with the same key build the same path, so the last of them decides the text.
void SetString(IGCDBNode* node, const std::string& path, const std::string& text) {
    (void)node->GetStringData(path.c_str())->SetString(text.c_str());  // infallible
}

void SetLong(IGCDBNode* node, const std::string& path, int32_t value) {
    (void)node->GetLongData(path.c_str())->SetValue(value);  // infallible
}

// Without the column the text is "1.0"; with it, a cell of 1.5 becomes "1.500000".
std::string ZoomText(const DataTable& table, size_t column, int32_t row) {
    if (!table.Has(column)) return "1.0";
    return FormatToString("%f", static_cast<double>(table.Float(column, row)));
}

// Number 12 goes to "cg/12/filename" for event pictures and to "bg/12/filename" otherwise. Info
// and type are written only if their column exists; an empty cell in an existing column still
// writes its text.
[[nodiscard]] GResult LoadPictureTable(IGCDBNode* node, bool eventPictures) {
    // Columns: no, filename, [thumbnail,] info, defzoom, [type].
    if (eventPictures) {
        enum { kNo, kFile, kThumb, kInfo, kZoom, kType };
        return LoadTable("_cg", {"%no%", "%filename%", "%thumbnail%", "%info%", "%defzoom%", "%type%"}, 3,
                         kMsgCgTableColumns, [&](const DataTable& t, int32_t row) {
                             // A row whose number cell is empty or holds text is skipped without a
                             // report.
                             if (!t.IsInt(kNo, row)) return;
                             const std::string base = FormatToString("cg/%d/", t.Int(kNo, row));
                             SetString(node, base + "filename", t.Text(kFile, row));
                             SetString(node, base + "thumbnail", t.Text(kThumb, row));
                             if (t.Has(kInfo)) SetString(node, base + "info", t.Text(kInfo, row));
                             SetString(node, base + "defzoom", ZoomText(t, kZoom, row));
                             if (t.Has(kType)) SetString(node, base + "type", t.Text(kType, row));
                         });
    }
    enum { kNo, kFile, kInfo, kZoom };
    return LoadTable("_bg", {"%no%", "%filename%", "%info%", "%defzoom%"}, 2, kMsgBgTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         if (!t.IsInt(kNo, row)) return;
                         const std::string base = FormatToString("bg/%d/", t.Int(kNo, row));
                         SetString(node, base + "filename", t.Text(kFile, row));
                         if (t.Has(kInfo)) SetString(node, base + "info", t.Text(kInfo, row));
                         SetString(node, base + "defzoom", ZoomText(t, kZoom, row));
                     });
}

[[nodiscard]] GResult LoadMusicTable(IGCDBNode* node) {
    enum { kNo, kFile, kVolume, kPos, kLoop, kInfo, kTitle };
    return LoadTable("_music", {"%no%", "%filename%", "%volume%", "%pos%", "%loop%", "%info%", "%title%"}, 2,
                     kMsgMusicTableColumns, [&](const DataTable& t, int32_t row) {
                         if (!t.IsInt(kNo, row)) return;
                         const std::string base = FormatToString("music/%d/", t.Int(kNo, row));
                         SetString(node, base + "filename", t.Text(kFile, row));
                         // Volume and start position read as 0 when their columns are missing, and
                         // the items are written all the same.
                         SetLong(node, base + "volume", t.Int(kVolume, row));
                         const std::string loop = t.Text(kLoop, row);
                         // Looping is the default: only a cell starting with F or f turns it off,
                         // so "false" gives 0 while an empty cell or a missing column gives 1.
                         const bool noLoop = t.Has(kLoop) && (loop.starts_with('F') || loop.starts_with('f'));
                         SetLong(node, base + "loop", noLoop ? 0 : 1);
                         SetLong(node, base + "start_pos", t.Int(kPos, row));
                         if (t.Has(kInfo)) SetString(node, base + "info", t.Text(kInfo, row));
                         if (t.Has(kTitle)) SetString(node, base + "title", t.Text(kTitle, row));
                     });
}

[[nodiscard]] GResult LoadEventTable(IGCDBNode* node) {
    enum { kNo, kLabel, kCg, kTn, kComment, kType };
    return LoadTable("_event", {"%no%", "%label%", "%cg%", "%tn%", "%comment%", "%type%"}, 2, kMsgEventTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         // Looser than the picture and music tables: a non-empty cell is enough,
                         // and Int then turns it into the number in the path.
                         if (!t.NonEmpty(kNo, row)) return;
                         const std::string base = FormatToString("event/%d/", t.Int(kNo, row));
                         SetString(node, base + "label", t.Text(kLabel, row));
                         if (t.Has(kCg)) SetLong(node, base + "cg", t.Int(kCg, row));
                         if (t.Has(kTn)) SetString(node, base + "tn", t.Text(kTn, row));
                         if (t.Has(kComment)) SetString(node, base + "comment", t.Text(kComment, row));
                         if (t.Has(kType)) SetString(node, base + "type", t.Text(kType, row));
                     });
}

[[nodiscard]] GResult LoadVariableTable(IGCDBNode* node) {
    enum { kName, kType, kDefault };
    return LoadTable("_variable", {"%name%", "%type%", "%default%"}, 2, kMsgVariableTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         if (!t.NonEmpty(kName, row)) return;
                         const std::string type = t.Text(kType, row);
                         // Only the first letter counts: "global" selects the global folder, an
                         // empty cell the local one, and a row starting with another letter is
                         // skipped. A row named flag of type g lands in "/variable/global/flag",
                         // with 0 if there is no default column.
                         const char scope = type.empty() ? 'l' : type[0];
                         const char* folder = nullptr;
                         if (scope == 'l' || scope == 'L') folder = "/variable/local/";
                         else if (scope == 'g' || scope == 'G') folder = "/variable/global/";
                         else return;
                         SetLong(node, folder + t.Text(kName, row), t.Int(kDefault, row));
                     });
}

[[nodiscard]] GResult LoadDefineTable(IGCDBNode* node) {
    enum { kName, kReplace };
    return LoadTable("_define", {"%name%", "%replace%"}, 2, kMsgDefineTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         if (!t.NonEmpty(kName, row)) return;
                         SetString(node, "define/" + t.Text(kName, row), t.Text(kReplace, row));
                     });
}

[[nodiscard]] GResult LoadProjectTable(IGCDBNode* node) {
    enum { kFile, kMacro };
    // These live outside the row function, which captures them by reference, so the arrays and
    // running counts carry over from row to row.
    IGCDBDataStringArray* files = nullptr;
    IGCDBDataStringArray* macros = nullptr;
    int32_t fileCount = 0;
    int32_t macroCount = 0;
    return LoadTable("_project", {"%filename%", "%macro%"}, 1, kMsgProjectTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         if (!files) files = node->GetStringArrayData("project/files");
                         if (!macros && t.Has(kMacro)) macros = node->GetStringArrayData("project/macrofiles");
                         if (!t.NonEmpty(kFile, row)) return;
                         const std::string file = t.Text(kFile, row);
                         (void)files->SetAt(file.c_str(), fileCount++);  // infallible
                         const std::string macro = t.Text(kMacro, row);
                         // The counts move only for kept rows, so both arrays stay dense: with the
                         // rows a, empty, b and b marked "true", files holds a, b and macrofiles
                         // holds b at 0.
                         if (macros && (macro.starts_with('t') || macro.starts_with('T')))
                             (void)macros->SetAt(file.c_str(), macroCount++);  // infallible
                     });
}

[[nodiscard]] GResult LoadChapterTable(IGCDBNode* node) {
    enum { kLabel, kTitle, kInfo };
    return LoadTable("_chapter", {"%label%", "%title%", "%info%"}, 1, kMsgChapterTableColumns,
                     [&](const DataTable& t, int32_t row) {
                         // The label becomes part of the path, so it must not be empty; title and
                         // info are written even without their columns, as empty text.
                         if (!t.NonEmpty(kLabel, row)) return;
                         const std::string base = "chapter/" + t.Text(kLabel, row) + "/";
                         SetString(node, base + "title", t.Text(kTitle, row));
                         SetString(node, base + "info", t.Text(kInfo, row));
                     });
}

}  // namespace

[[nodiscard]] GResult LoadDataTables(IGCDBNode* node) {
    GResult (*const loaders[])(IGCDBNode*) = {
        [](IGCDBNode* n) { return LoadPictureTable(n, true); },
        [](IGCDBNode* n) { return LoadPictureTable(n, false); },
        LoadStandTable,
        LoadMusicTable,
        LoadEventTable,
        LoadVariableTable,
        LoadDefineTable,
        LoadProjectTable,
        LoadChapterTable,
    };
    for (auto load : loaders) {
        const GResult result = load(node);
        // The first failure ends the load; what earlier tables wrote stays in the node.
        if (GFailed(result)) return result;
    }
    return kGOk;
}
