#pragma once
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "scenario/sheet_record.h"

// The four kinds of label; None marks the label of a fresh frame.
enum class LabelKind : int32_t {
    None = 0,
    Big = 1,         // '@' name: runs on into the next big label
    SmallInBig = 2,  // '*' name inside a big label
    Sub = 3,         // '&' name: entered by gosub, ends at the next '@' or '&' row
    SmallInSub = 4,  // '*' name inside a sub label
};

// A place in the sheets, registered while a sheet is read.
struct LabelRecord {
    std::string enclosing;  // the big or sub label it belongs to (its own name for those)
    std::string small;      // empty for big and sub labels
    std::string key;        // its name in the label map, in read marks and in saves
    int32_t row = 0;
    int32_t line = 0;
    int32_t sheet = 0;
    LabelKind kind = LabelKind::None;

    bool InSubLabel() const { return kind == LabelKind::Sub || kind == LabelKind::SmallInSub; }
};

// One element of the call stack. The frame shares its sheet, so a sheet removed while a
// frame still stands on it stays readable until the frame goes.
struct CallFrame {
    ref_ptr<SheetRecord> sheet;
    int32_t row = -1;
    int32_t line = 0;
    LabelRecord label;
};
