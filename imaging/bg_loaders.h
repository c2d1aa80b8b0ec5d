#pragma once
#include <array>

#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg_loader.h"

// The picture formats, by file extension, in the order a stream load tries them.
struct BgLoaderClass {
    const char* extension;
    const GLibGUID* classId;
};
extern const std::array<BgLoaderClass, 4> kBgLoaderClasses;

// The loader class for the extension of a file name (compared without case), or null for
// a name without one of the four extensions.
const GLibGUID* BgLoaderClassForName(const char* name);

// The first loader, in table order, that can be created and accepts the stream; empty
// when none does.
ref_ptr<IGBgLoader> FindBgLoaderFor(IGStream* stream);

// Takes over the count of an image handed out through an IGBg** (one reference).
ref_ptr<IGBg> AdoptBg(IGBg* image);
// Hands the image out through an IGBg** with a reference of the receiver's own; kGFail
// (out untouched) for an empty reference.
[[nodiscard]] GResult HandOutBg(const ref_ptr<IGBg>& image, IGBg** out);
