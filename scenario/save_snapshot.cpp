/*
 * Turns the plainly kept call frames and open conditions of a snapshot into CDB nodes at the
 * moment a save asks for them. Both builders name the children by decimal position from 0, so the
 * order of the vectors survives in the names.
 */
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
        // Left out at 0, so a frame on its line's first row carries just the line and the label.
        if (frame.rowInLine > 0) (void)child->GetLongData(kRowInLineItem)->SetValue(frame.rowInLine);  // infallible
    }
    return sequence;
}

ref_ptr<IGCDBNode> SaveSnapshot::ConditionsNode() const {
    if (conditions.empty()) return {};
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    for (size_t i = 0; i < conditions.size(); ++i)
        (void)node->GetLongData(std::to_string(i).c_str())->SetValue(conditions[i]);  // infallible
    return node;
}
