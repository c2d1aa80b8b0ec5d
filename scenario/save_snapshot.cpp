#include "scenario/save_snapshot.h"

#include <string>

#include "foundation/cdb_data.h"

ref_ptr<IGCDBNode> SaveSnapshot::SequenceNode() const {
    ref_ptr<IGCDBNode> sequence(new GLibCDBNode());
    int32_t index = 0;
    for (const Frame& frame : frames) {
        IGCDBNode* child = sequence->GetOrCreateNode(std::to_string(index++).c_str());
        (void)child->GetLongData("lineno")->SetValue(frame.line);  // infallible
        (void)child->GetStringData("label")->SetString(frame.label.c_str());  // infallible
    }
    return sequence;
}
