/*
 * Reads the "_stand" table and stores each character's file name, default cloth and face pictures
 * below "stand/" in the given node. The rows from the begin marker to the end marker are first
 * gathered in a map, where a row with a character id opens a section and the cloth rows below it
 * add to that character. The node is written only after every row has passed, so a character
 * without a file name fails the load before anything is stored.
 */
#include <map>
#include <string>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/data_table.h"
#include "scenario/data_tables.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_messages.h"

namespace {

// Positions in the header list that LoadStandTable gives to DataTable; the two must keep the same
// order.
enum { kSys, kCharId, kStx, kClothId, kFaceBegin, kFaceEnd };

struct StandCharacter {
    std::string stx;
    std::string defaultCloth;
    bool hasCloth = false;
    // cloth id -> face number -> picture number
    std::map<std::string, std::map<int32_t, int32_t>> faces;
};

// The rows that the "%sys%" column marks; -1 when a marker is missing.
struct StandMarkers {
    int32_t faceRow = -1;
    int32_t begin = -1;
    int32_t end = -1;
};

// When a marker occurs more than once, the lowest one in the table wins.
StandMarkers FindMarkers(const DataTable& t) {
    StandMarkers markers;
    for (int32_t row = 1; row < t.RowCount(); ++row) {
        const std::string sys = t.Text(kSys, row);
        if (EqualsNoCaseSjis(sys, "%face_no%")) markers.faceRow = row;
        else if (EqualsNoCaseSjis(sys, "%def_begin%")) markers.begin = row;
        else if (EqualsNoCaseSjis(sys, "%def_end%")) markers.end = row;
    }
    return markers;
}

void AddFaces(const DataTable& t, int32_t faceRow, int32_t row, std::map<int32_t, int32_t>& faces) {
    // Without the face number row or one of the two bounding columns the cloth gets no pictures,
    // though the caller has already made its entry.
    if (faceRow < 0 || !t.Has(kFaceBegin) || !t.Has(kFaceEnd)) return;
    const GLibCsvRead& csv = t.Table();
    for (int32_t column = t.Index(kFaceBegin); column <= t.Index(kFaceEnd); ++column) {
        if (csv.GetCellType(column, faceRow) == 0) continue;
        std::string cell = csv.GetString(column, row);
        // "@" takes the text of the face number row, so under face number 12 it stands for picture
        // 12, while a cell of "7" maps face 12 to picture 7.
        if (cell == "@") cell = csv.GetString(column, faceRow);
        if (cell.empty()) continue;
        faces[csv.GetInt(column, faceRow)] = PlainNumber(cell.c_str());
    }
}

}  // namespace

[[nodiscard]] GResult LoadStandTable(IGCDBNode* node) {
    ref_ptr<GLibCsvRead> csv;
    const GResult opened = OpenDataTable("_stand", csv);
    // An open that succeeds but yields no table ends here with that same result and leaves the
    // node as it was.
    if (GFailed(opened) || !csv) return opened;
    const DataTable t(csv, {"%sys%", "%char_id%", "%stx%", "%cloth_id%", "%fb%", "%fe%"});
    const StandMarkers markers = FindMarkers(t);

    std::map<std::string, StandCharacter> characters;
    StandCharacter* current = nullptr;
    if (markers.begin >= 0 && markers.end >= 0) {
        for (int32_t row = markers.begin; row <= markers.end; ++row) {
            if (t.NonEmpty(kCharId, row)) {
                const std::string id = t.Text(kCharId, row);
                if (!t.NonEmpty(kStx, row)) {
                    ReportError(kMsgStandWithoutStx, id.c_str());
                    return kGFail;
                }
                // The pointer stays valid while later characters are added, since a std::map does
                // not move its elements. A repeated id continues the same entry: its file name and
                // default cloth start anew, but the faces gathered before remain.
                current = &characters[id];
                current->stx = t.Text(kStx, row);
                current->defaultCloth.clear();
                current->hasCloth = false;
            }
            // A row that names a character may also carry its first cloth, so it falls through to
            // here; rows ahead of the first character are skipped.
            if (!current || !t.NonEmpty(kClothId, row)) continue;
            const std::string cloth = t.Text(kClothId, row);
            // The first cloth of a section becomes the default. A flag records this instead of a
            // test for empty text, and it is cleared whenever a section opens.
            if (!current->hasCloth) {
                current->defaultCloth = cloth;
                current->hasCloth = true;
            }
            AddFaces(t, markers.faceRow, row, current->faces[cloth]);
        }
    }

    for (const auto& [id, character] : characters) {
        IGCDBNode* stand = node->GetOrCreateNode(("stand/" + id).c_str());
        (void)stand->GetStringData("stx")->SetString(character.stx.c_str());  // infallible
        for (const auto& [cloth, faces] : character.faces) {
            IGCDBNode* map = stand->GetOrCreateNode(("face_map/" + cloth).c_str());
            for (const auto& [face, picture] : faces)
                (void)map->GetLongData(FormatToString("%d", face).c_str())->SetValue(picture);  // infallible
        }
        (void)stand->GetStringData("default_cloth")->SetString(character.defaultCloth.c_str());  // infallible
    }
    return kGOk;
}
