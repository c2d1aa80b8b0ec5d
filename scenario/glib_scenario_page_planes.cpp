/*
 * Fills the planes, effects and music of a page from the cells of one sheet row. BuildPlanes
 * expands the defines in each cell and writes the background, event picture, stands and overlap,
 * then calls BuildEffects and BuildMusic. A picture, stand, overlap or music cell may hold
 * "$prior" or "$next", which copies the matching part from the macro references under local_ in
 * place of reading fields. The results depend on what the destination already holds: last_stand,
 * cloth_info, the uid counter and the old music volume are all read from it.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/cdb_read.h"
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_messages.h"

namespace {

// Field lengths authors' tools allow; longer fields are cut at a character boundary.
constexpr size_t kNameLength = 255;
constexpr size_t kNumberLength = 127;

std::string CutText(std::string_view text, size_t limit) { return std::string(CutSjis(text, limit)); }

// A field past the end and an empty field count alike as not given, so "5" and "5,," mean the same
// to the callers.
bool Given(const std::vector<std::string>& fields, size_t index) {
    return index < fields.size() && !fields[index].empty();
}

// The first blank-delimited word of the text.
std::string FirstWord(std::string_view text) {
    // Leading blanks are skipped and the rest after the word is dropped: "  coat red" gives
    // "coat". Empty or blank text gives an empty string.
    size_t start = 0;
    while (start < text.size() && IsBlankOrTab(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !IsBlankOrTab(text[end])) ++end;
    return std::string(text.substr(start, end - start));
}

// The text before the first ',' and (when there is a comma) the rest after it.
std::pair<std::string, std::string> SplitFirst(const std::string& text, bool& hasComma) {
    // Cuts at the first comma only, so "320,40,128" gives "320" and "40,128", and a second call on
    // the rest takes the next field.
    const size_t comma = text.find(',');
    hasComma = comma != std::string::npos;
    if (!hasComma) return {text, std::string()};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

// The macro reference a "$prior" or "$next" cell names, or null for other texts.
const char* MacroReference(const std::string& text) {
    // The whole text has to match: "$next" with a blank after it is ordinary text.
    if (text == "$prior") return "macro_ref/page/prior/";
    if (text == "$next") return "macro_ref/page/next/";
    return nullptr;
}

// Makes the node at path of destination a copy of the same path under the local node's
// macro reference (empty when the reference holds nothing there).
void CopyFromReference(IGCDBNode* local, const char* reference, IGCDBNode* destination, const std::string& path) {
    IGCDBNode* target = destination->GetOrCreateNode(path.c_str());
    // The reference ends in a slash, so the two parts join into one path, such as
    // "macro_ref/page/next/" and "plane/bg". A null local node is treated like a reference with
    // nothing in it.
    IGCDBNode* source = local ? local->GetNode((reference + path).c_str()) : nullptr;
    if (source) {
        (void)target->CopyFrom(source);  // infallible
    } else {
        (void)destination->RemoveNode(path.c_str());  // optional
        // The node is made again after its removal, so the path exists but holds none of its old
        // values.
        destination->GetOrCreateNode(path.c_str());
    }
}

// Turns a decimal factor into fixed point with 4096 as 1.0, cutting the fraction toward zero:
// "0.5" gives 2048 and "1.5" gives 6144. Text that holds no number gives 0.
int32_t ZoomOf(const std::string& field) {
    const double scaled = std::trunc(std::strtod(field.c_str(), nullptr) * 4096.0);
    // The negated comparison also catches a NaN, which strtod can return and which fails every
    // ordering test. Both limits must be checked before the cast, since casting a double outside
    // the int32_t range is undefined.
    if (!(scaled >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (scaled > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

// Fields are number, x, y and zoom: "12,100,50,0.5" sets number 12, position 100 and 50, and zoom
// 2048 on both axes. A field not given keeps what the node holds, which for the background may
// come from an earlier page; the alpha is set to 255 regardless.
void BuildPicture(IGCDBNode* local, IGCDBNode* destination, const char* kind, const std::string& text) {
    const std::vector<std::string> fields = SplitList(text.c_str());
    const std::string path = std::string("plane/") + kind;
    // Only the first field is tested, so further fields after a reference are ignored.
    if (const char* reference = MacroReference(fields[0])) {
        CopyFromReference(local, reference, destination, path);
        return;
    }
    IGCDBNode* picture = destination->GetOrCreateNode(path.c_str());
    if (Given(fields, 0)) (void)picture->GetLongData("no")->SetValue(PlainNumber(fields[0].c_str()));  // infallible
    if (Given(fields, 1)) (void)picture->GetLongArrayData("plane_info/pos")->SetAt(PlainNumber(fields[1].c_str()), 0);  // infallible
    if (Given(fields, 2)) (void)picture->GetLongArrayData("plane_info/pos")->SetAt(PlainNumber(fields[2].c_str()), 1);  // infallible
    if (Given(fields, 3)) {
        const int32_t zoom = ZoomOf(fields[3]);
        IGCDBDataLongArray* zooms = picture->GetLongArrayData("plane_info/zoom");
        (void)zooms->SetAt(zoom, 0);  // infallible
        (void)zooms->SetAt(zoom, 1);  // infallible
    }
    (void)picture->GetLongData("plane_info/alpha")->SetValue(255);  // infallible
}

}  // namespace

void GLibScenario::BuildPlanes(const SheetRecord& sheet, int32_t row, IGCDBNode* destination) {
    auto cell = [&](int32_t column) { return ReplaceDefines(sheet.Cell(column, row).c_str()); };
    // An empty background cell leaves the node untouched, so the background of the page before
    // stays.
    if (sheet.HasColumn(kColBg)) {
        const std::string text = cell(kColBg);
        if (!text.empty()) BuildPicture(local_.Get(), destination, "bg", text);
    }
    // The event picture is written whenever the column exists, also for an empty cell.
    if (sheet.HasColumn(kColCg)) BuildPicture(local_.Get(), destination, "cg", cell(kColCg));
    BuildStands(sheet, row, destination);
    if (sheet.HasColumn(kColOv)) {
        const std::string text = cell(kColOv);
        // Any other text is stored whole as the overlap's name, without being split at commas. An
        // empty cell writes nothing, and as ClearPage has removed the old overlap, none is carried
        // over.
        if (const char* reference = MacroReference(text)) {
            CopyFromReference(local_.Get(), reference, destination, "plane/overlap");
        } else if (!text.empty()) {
            (void)destination->GetStringData("plane/overlap/name")->SetString(text.c_str());  // infallible
        }
    }
    BuildEffects(sheet, row, destination);
    BuildMusic(sheet, row, destination);
}

// Handles ten places, each with its own name, face and position columns. The name cell is
// "name,clothing", the face cell "face,manpu" and the position cell "x,y,alpha". ClearPage has
// moved the old stands to last_stand, so a place starts out empty and has to be named again on
// each page to show someone.
void GLibScenario::BuildStands(const SheetRecord& sheet, int32_t row, IGCDBNode* destination) {
    for (int32_t i = 0; i < 10; ++i) {
        if (!sheet.HasColumn(kColStandName0 + i)) continue;
        const std::string path = FormatToString("plane/stand/%d", i);
        // Made before the cell is examined, so a place whose cell is empty still has a node,
        // without a name.
        IGCDBNode* stand = destination->GetOrCreateNode(path.c_str());
        const std::string nameCell = ReplaceDefines(sheet.Cell(kColStandName0 + i, row).c_str());
        // A reference copies the whole stand, so the row's face and position cells for this place
        // are not read.
        if (const char* reference = MacroReference(nameCell)) {
            CopyFromReference(local_.Get(), reference, destination, path);
            continue;
        }
        bool hasClothing = false;
        auto [nameField, clothingField] = SplitFirst(nameCell, hasClothing);
        std::string name = CutText(nameField, kNameLength);
        // A cell with no name before its comma shows no one, like an empty cell.
        if (name.empty()) continue;
        const std::string clothing = CutText(FirstWord(clothingField), kNameLength);
        (void)stand->GetStringData("name")->SetString(name.c_str());  // infallible

        const std::string face = ReplaceDefines(sheet.Cell(kColStandFace0 + i, row).c_str());
        std::string position = ReplaceDefines(sheet.Cell(kColStandPos0 + i, row).c_str());
        // The mark keeps the face and manpu of the page before, provided the same name stood in
        // the same place. The name compared is the one already cut to kNameLength, as that is the
        // form in which it was stored.
        if (face == kContinuationMark) {
            const std::string last = FormatToString("plane/last_stand/%d/", i);
            if (FindCDBString(destination, (last + "name").c_str()) == name) {
                (void)stand->GetLongData("face")->SetValue(FindCDBLong(destination, (last + "face").c_str()));  // infallible
                (void)stand->GetLongData("manpu")->SetValue(FindCDBLong(destination, (last + "manpu").c_str()));  // infallible
            } else {
                // Another character stood in this place: the face cannot carry over.
                name.clear();
                (void)stand->GetStringData("name")->SetString("");  // infallible
                // With the position emptied too, the dropped stand does not take the coordinates
                // of this row, and its alpha falls back to 255.
                position.clear();
            }
        } else if (!face.empty()) {
            // Without a comma the manpu text is empty, yet the field is still written, from that
            // empty text.
            bool hasManpu = false;
            auto [faceField, manpuField] = SplitFirst(face, hasManpu);
            (void)stand->GetLongData("face")->SetValue(PlainNumber(CutText(faceField, kNumberLength).c_str()));  // infallible
            (void)stand->GetLongData("manpu")->SetValue(PlainNumber(CutText(FirstWord(manpuField), kNumberLength).c_str()));  // infallible
        }

        // A stand dropped above still gets its clothing, under the empty name.
        IGCDBDataString* stored = destination->GetStringData(("cloth_info/" + name).c_str());
        // cloth_info remembers the clothing by name and is not removed by ClearPage. After
        // "anna,coat" a later cell with just "anna" still gets "coat"; a name that was never given
        // any gets "default".
        if (!clothing.empty()) (void)stored->SetString(clothing.c_str());  // infallible
        const std::string worn = stored->GetString();
        (void)stand->GetStringData("cloth")->SetString(worn.empty() ? "default" : worn.c_str());  // infallible

        // "320,40,128" gives x 320, y 40 and alpha 128. Without a third field the alpha is 255.
        bool hasY = false;
        auto [x, rest] = SplitFirst(position, hasY);
        bool hasAlpha = false;
        auto [y, alphaField] = SplitFirst(rest, hasAlpha);
        const std::string alpha = CutText(FirstWord(alphaField), kNumberLength);
        IGCDBDataLongArray* pos = stand->GetLongArrayData("plane_info/pos");
        (void)pos->SetAt(PlainNumber(CutText(x, kNumberLength).c_str()), 0);  // infallible
        (void)pos->SetAt(PlainNumber(CutText(y, kNumberLength).c_str()), 1);  // infallible
        (void)stand->GetLongData("plane_info/alpha")->SetValue(alpha.empty() ? 255 : PlainNumber(alpha.c_str()));  // infallible
    }
}

// Writes one node under effect/line for each tag of the cell, numbered from 0 in the order of the
// tags. Each node also records the label, call stack size and run depth at which it was made.
void GLibScenario::BuildEffects(const SheetRecord& sheet, int32_t row, IGCDBNode* destination) {
    if (!sheet.HasColumn(kColEffect)) return;
    std::vector<MarkupTag> tags;
    // A cell with a format error or without tags adds no lines and leaves the uid counter as it
    // was.
    if (ParseTag(ReplaceDefines(sheet.Cell(kColEffect, row).c_str()).c_str(), tags) != kGOk || tags.empty()) return;
    // The counter lies under effect/setting, which ClearPage leaves alone, so uids go on rising
    // from page to page. With a counter of 7, three tags get 7, 8 and 9, and 10 is stored for the
    // next page.
    IGCDBDataLong* counter = destination->GetLongData("effect/setting/uid_count");
    int32_t uid = counter->GetValue();
    const CallFrame* frame = GetCurrentFrame();
    for (size_t k = 0; k < tags.size(); ++k) {
        IGCDBNode* line = destination->GetOrCreateNode(FormatToString("effect/line/%d", static_cast<int>(k)).c_str());
        (void)line->GetLongData("uid")->SetValue(uid++);  // infallible
        (void)line->GetStringData("command")->SetString(tags[k].name.c_str());  // infallible
        IGCDBNode* param = line->GetOrCreateNode("param");
        // std::map keeps the attributes in ascending order of their names.
        for (const auto& [key, value] : tags[k].attributes) (void)param->GetStringData(key.c_str())->SetString(value.c_str());  // infallible
        (void)line->GetStringData("sys/label")->SetString(frame ? frame->label.enclosing.c_str() : "");  // infallible
        (void)line->GetLongData("sys/lifetime")->SetValue(0);  // infallible
        (void)line->GetLongData("sys/stack_level")->SetValue(static_cast<int32_t>(callStack_.size()));  // infallible
        (void)line->GetLongData("sys/exec_count")->SetValue(runDepth_);  // infallible
    }
    (void)counter->SetValue(uid);  // infallible
}

// Fields are number, volume and start: "5,80" sets number 5, volume 80 and start 0. ",80" changes
// the volume and keeps the number.
void GLibScenario::BuildMusic(const SheetRecord& sheet, int32_t row, IGCDBNode* destination) {
    if (!sheet.HasColumn(kColMusic)) return;
    const std::vector<std::string> fields = SplitList(ReplaceDefines(sheet.Cell(kColMusic, row).c_str()).c_str());
    if (const char* reference = MacroReference(fields[0])) {
        CopyFromReference(local_.Get(), reference, destination, "music");
        return;
    }
    IGCDBDataLong* volume = destination->GetLongData("music/volume");
    int32_t value = volume->GetValue();
    if (Given(fields, 0)) {
        (void)destination->GetLongData("music/no")->SetValue(PlainNumber(fields[0].c_str()));  // infallible
        // A new number does not inherit the old volume: "5" alone gives volume 0, while an empty
        // cell keeps both number and volume.
        value = 0;
    }
    // Must follow the reset above, so that a volume given in the cell wins over the 0.
    if (Given(fields, 1)) value = PlainNumber(fields[1].c_str());
    (void)volume->SetValue(value);  // infallible
    (void)destination->GetLongData("music/from")->SetValue(Given(fields, 2) ? PlainNumber(fields[2].c_str()) : 0);  // infallible
}
