/*
 * Registers one factory for each of two text classes with the given interface manager; a null
 * manager is ignored.
 */
#include "scene/text/text_classes.h"

#include "foundation/class_guids.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"

void RegisterTextClasses(IGInterfaceMng* mng) {
    if (!mng) return;
    (void)mng->RegisterFactory(kClassGLibFont, new GLibFactory<GLibFont>);  // infallible
    (void)mng->RegisterFactory(kClassGLibFontMaker, new GLibFactory<GLibFontMaker>);  // infallible
}
