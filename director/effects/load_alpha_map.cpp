/*
 * Creates an alpha map object and loads it from a stream; a failure at any step gives an empty
 * reference, not a half-loaded map.
 */
#include "director/effects/load_alpha_map.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/ig_stream_mng.h"

ref_ptr<IGAlphaMap> LoadAlphaMap(const char* path) {
    ref_ptr<IGAlphaMap> map;
    if (GFailed(CreateInstance<IGAlphaMap>(kClassGLibAlphaMap, map)) || !map) return {};
    const ref_ptr<IGStream> stream = OpenStream(path);
    if (!stream || GFailed(map->Load(stream.Get()))) return {};
    return map;
}
