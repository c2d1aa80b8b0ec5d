#include "director/director/director_scene_pictures.h"

#include "director/director/glib_sc_director.h"
#include "foundation/ig_stream_mng.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg_mng.h"

ref_ptr<IGBg> DirectorScenePictures::LoadCgPicture(int32_t number) {
    return director_.LoadCgPicture(number, false, nullptr);
}

ref_ptr<IGBg> DirectorScenePictures::LoadBgPicture(int32_t number) { return director_.LoadBgPicture(number); }

ref_ptr<IGAlphaMap> DirectorScenePictures::LoadAlphaMap(const std::string& path) {
    const ref_ptr<IGStream> stream = OpenStream(path.c_str());
    if (!stream) return {};
    ref_ptr<IGAlphaMap> map(new GLibAlphaMap);
    if (!map->CanLoad(stream.Get()) || GFailed(map->Load(stream.Get()))) return {};
    return map;
}

ref_ptr<IGBg> DirectorScenePictures::LoadPicture(const std::string& path) { return LoadBg(path.c_str(), 5); }
