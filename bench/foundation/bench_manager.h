#pragma once
#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"

// The interface manager the benchmarks need for buffers and database nodes, made once.
inline void EnsureBenchManager() {
    static GLibInterfaceMng* manager = [] {
        auto* m = new GLibInterfaceMng;
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>);  // infallible
        return m;
    }();
    (void)manager;
}
