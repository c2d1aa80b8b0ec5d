/*
 * Serves a transition's picture requests, by number through the director and by path through the
 * free loaders.
 */
#include "director/director/director_scene_pictures.h"

#include "director/director/glib_sc_director.h"
#include "director/effects/load_alpha_map.h"
#include "imaging/glib_bg_mng.h"

ref_ptr<IGBg> DirectorScenePictures::LoadCgPicture(int32_t number) {
    return director_.LoadCgPicture(number, false, nullptr);
}

ref_ptr<IGBg> DirectorScenePictures::LoadBgPicture(int32_t number) { return director_.LoadBgPicture(number); }

ref_ptr<IGAlphaMap> DirectorScenePictures::LoadAlphaMap(const std::string& path) {
    // The leading :: is needed: unqualified, the name would find this method and recurse without
    // end.
    return ::LoadAlphaMap(path.c_str());
}

ref_ptr<IGBg> DirectorScenePictures::LoadPicture(const std::string& path) { return LoadBg(path.c_str(), 5); }
