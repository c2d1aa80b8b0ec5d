#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// One save as the save and load screen lists it. Copies share the node and the picture.
struct AVGSaveDataInfo {
    bool tried = false;             // reading its information was attempted
    ref_ptr<IGCDBNode> info;        // the information stored with the save
    ref_ptr<IGBg> thumbnail;        // the picture stored with it, or its event picture's
    std::string path;               // the save file's engine path
    uint64_t lastWrite = 0;         // FILETIME; 0 when no file was there
    int32_t index = 0;              // its place among its list's entries, the list's item id
    int32_t number = 0;             // the slot 1-40; 0 for history and automatic saves
    bool valid = false;             // the file exists and its information was read
    bool damaged = false;           // the file exists but its information could not be read
    bool dirty = false;             // saved anew: to be read again
};
