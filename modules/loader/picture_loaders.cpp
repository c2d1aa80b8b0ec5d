/*
 * Pairs each loader's class GUID with a factory for it and hands the pairs to the interface
 * manager, reporting the first failure.
 */
#include "modules/loader/picture_loaders.h"

#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "modules/loader/glib_bmp_loader.h"
#include "modules/loader/glib_jpg_loader.h"
#include "modules/loader/glib_pgx_loader.h"
#include "modules/loader/glib_png_loader.h"

[[nodiscard]] GResult RegisterPictureLoaders(IGInterfaceMng* mng) {
    if (!mng) return kGFail;
    // All four registrations run, in this order, before a result is looked at, so a failed one
    // does not stop those after it, and the successful ones are not undone here.
    const GResult results[] = {
        mng->RegisterFactory(kClassPgxLoader, new GLibFactory<GLibPgxLoader>),
        mng->RegisterFactory(kClassBmpLoader, new GLibFactory<GLibBmpLoader>),
        mng->RegisterFactory(kClassJpgLoader, new GLibFactory<GLibJpgLoader>),
        mng->RegisterFactory(kClassPngLoader, new GLibFactory<GLibPngLoader>),
    };
    for (GResult result : results)
        if (GFailed(result)) return result;
    return kGOk;
}
