#include "scenario/global_save.h"

#include "foundation/seal_stream.h"
#include "scenario/cdb_read.h"

ref_ptr<IGCDBNode> LoadGlobalSave(IGStream* source, const std::string& appName, bool* foreign) {
    if (foreign) *foreign = false;
    if (!source) return {};
    ref_ptr<GLibSealStream> sealed(new GLibSealStream());
    if (!sealed->LoadFrom(source)) return {};
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    if (node->Load(sealed.Get()) == 0) return {};
    // A file of another application (or of none) is not ours to load.
    if (FindCDBString(node.Get(), "app/name") != appName) {
        if (foreign) *foreign = true;
        return {};
    }
    return node;
}
