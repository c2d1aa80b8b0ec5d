#include "scenario/page_record.h"

#include "foundation/cdb_data.h"

void PageRecord::ResetDefaults() {
    page = ref_ptr<IGCDBNode>(new GLibCDBNode());
    previous = ref_ptr<IGCDBNode>(new GLibCDBNode());
    settingTemplate = ref_ptr<IGCDBNode>(new GLibCDBNode());

    page->GetLongData("plane/bg/no")->SetValue(0);
    IGCDBDataLongArray* pos = page->GetLongArrayData("plane/bg/plane_info/pos");
    pos->SetAt(0, 0);
    pos->SetAt(0, 1);
    IGCDBDataLongArray* zoom = page->GetLongArrayData("plane/bg/plane_info/zoom");
    zoom->SetAt(4096, 0);
    zoom->SetAt(4096, 1);
    page->GetLongData("plane/bg/plane_info/alpha")->SetValue(0);
    page->GetLongData("music/no")->SetValue(0);
    page->GetLongData("music/volume")->SetValue(0);

    settingTemplate->GetLongData("music_fade/fadeout_time")->SetValue(700);
    settingTemplate->GetLongData("music_fade/fadein_time")->SetValue(0);
}
