/*
 * Gives an interface manager one factory for each foundation class, filed under that class's
 * identifier, so that code holding the manager can ask for an object by identifier without
 * including the concrete class.
 */
#include "foundation/foundation_classes.h"

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_if_cash.h"
#include "foundation/glib_stream_mng.h"

void RegisterFoundationClasses(IGInterfaceMng* mng) {
    // Without a manager nothing is registered, and the caller is not told.
    if (!mng) return;
    (void)mng->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>);  // infallible
    (void)mng->RegisterFactory(kClassGLibIfCash, new GLibFactory<GLibIfCash>);  // infallible
    (void)mng->RegisterFactory(kClassGLibIfCash2, new GLibFactory<GLibIfCash2>);  // infallible
    (void)mng->RegisterFactory(kClassGLibIfCash3, new GLibFactory<GLibIfCash3>);  // infallible
    (void)mng->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>);  // infallible
    (void)mng->RegisterFactory(kClassGLibArchive2, new GLibFactory<GLibArchive2>);  // infallible
    (void)mng->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>);  // infallible
}
