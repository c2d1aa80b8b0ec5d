/*
 * Creates a font object by its class GUID; a failed creation gives an empty reference.
 */
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/ig_font.h"

ref_ptr<IGFont> NewFont() {
    ref_ptr<IGFont> font;
    if (GFailed(CreateInstance<IGFont>(kClassGLibFont, font))) font.Release();
    return font;
}
