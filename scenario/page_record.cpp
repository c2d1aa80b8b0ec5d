/*
 * Builds the starting state of a page record: fresh page and previous trees, and an image of the
 * default settings.
 */
#include "scenario/page_record.h"

#include "foundation/cdb_data.h"

void PageRecord::ResetDefaults() {
    // Replaces the trees instead of clearing them, since copies of this record share the old ones
    // and must keep their contents.
    page = ref_ptr<IGCDBNode>(new GLibCDBNode());
    previous = ref_ptr<IGCDBNode>(new GLibCDBNode());

    (void)page->GetLongData("plane/bg/no")->SetValue(0);  // infallible
    IGCDBDataLongArray* pos = page->GetLongArrayData("plane/bg/plane_info/pos");
    (void)pos->SetAt(0, 0);  // infallible
    (void)pos->SetAt(0, 1);  // infallible
    IGCDBDataLongArray* zoom = page->GetLongArrayData("plane/bg/plane_info/zoom");
    (void)zoom->SetAt(4096, 0);  // infallible
    (void)zoom->SetAt(4096, 1);  // infallible
    (void)page->GetLongData("plane/bg/plane_info/alpha")->SetValue(0);  // infallible
    (void)page->GetLongData("music/no")->SetValue(0);  // infallible
    (void)page->GetLongData("music/volume")->SetValue(0);  // infallible

    // A temporary tree: only the image taken from it below is kept in the record.
    ref_ptr<IGCDBNode> settings(new GLibCDBNode());
    (void)settings->GetLongData("music_fade/fadeout_time")->SetValue(700);  // infallible
    (void)settings->GetLongData("music_fade/fadein_time")->SetValue(0);  // infallible
    (void)GLibCDBNode::TakeCopyImage(settings.Get(), settingTemplate);  // infallible
}
