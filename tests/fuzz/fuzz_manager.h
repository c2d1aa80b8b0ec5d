#pragma once
#include <cstdlib>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"

// The interface manager a fuzz target needs for buffers and database nodes, made on the
// first input and kept for the run. Message boxes are silenced: a report is not a fault.
inline void EnsureFuzzManager() {
    static const bool ready = [] {
        if (GFailed(CreateInterfaceMng())) std::abort();
        if (GFailed(GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>))) std::abort();
        if (GFailed(GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>))) std::abort();
        SetMessageBoxHandler([](const std::string&, const std::string&, MessageBoxKind) { return true; });
        return true;
    }();
    (void)ready;
}
