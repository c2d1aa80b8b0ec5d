/*
 * Picks the loader for a picture either from its file name or by offering the stream to one format
 * after another, and passes images between raw reference-counted pointers and ref_ptr. Both ways
 * of choosing read the same table, whose order decides which loader a stream reaches first.
 */
#include "imaging/bg_loaders.h"

#include <string_view>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/sjis.h"

const std::array<BgLoaderClass, 4> kBgLoaderClasses = {{
    {".pgx", &kClassPgxLoader},
    {".bmp", &kClassBmpLoader},
    {".jpg", &kClassJpgLoader},
    {".png", &kClassPngLoader},
}};

const GLibGUID* BgLoaderClassForName(const char* name) {
    if (!name) return nullptr;
    // The extension starts at the last '.' after the last folder separator.
    const std::string_view text(name);
    size_t fileStart = 0;
    // The walk goes character by character because the second byte of a Shift-JIS character can be
    // 0x5C, the code of a backslash, and must not count as a folder separator.
    for (size_t pos = 0; pos < text.size(); pos = NextSjisChar(text, pos))
        if (text[pos] == '/' || text[pos] == '\\') fileStart = pos + 1;
    size_t dot = std::string_view::npos;
    for (size_t pos = fileStart; pos < text.size(); pos = NextSjisChar(text, pos))
        if (text[pos] == '.') dot = pos;
    if (dot == std::string_view::npos) return nullptr;
    // The dot stays in the extension, as in the table: "a.b.PNG" gives ".PNG".
    const std::string_view extension = text.substr(dot);
    for (const BgLoaderClass& row : kBgLoaderClasses)
        if (EqualsNoCaseSjis(extension, row.extension)) return row.classId;
    return nullptr;
}

ref_ptr<IGBgLoader> FindBgLoaderFor(IGStream* stream) {
    if (!stream) return {};
    for (const BgLoaderClass& row : kBgLoaderClasses) {
        ref_ptr<IGBgLoader> loader;
        if (GSucceeded(CreateInstance<IGBgLoader>(*row.classId, loader)) && loader &&
            GSucceeded(loader->CanLoad(stream)))
            return loader;
    }
    return {};
}

ref_ptr<IGBg> AdoptBg(IGBg* image) {
    if (!image) return {};
    return ref_ptr<IGBg>(image, true, new com_ref_object(image));
}

[[nodiscard]] GResult HandOutBg(const ref_ptr<IGBg>& image, IGBg** out) {
    if (!out || !image) return kGFail;
    *out = image.Get();
    (*out)->AddRef();
    return kGOk;
}
