#pragma once
#include "director/director/scene_transition.h"

class GLibScDirector;

// The transitions' pictures, from the director's tables and the stream manager.
class DirectorScenePictures : public ScenePictures {
public:
    explicit DirectorScenePictures(GLibScDirector& director) : director_(director) {}
    ref_ptr<IGBg> LoadCgPicture(int32_t number) override;
    ref_ptr<IGBg> LoadBgPicture(int32_t number) override;
    ref_ptr<IGAlphaMap> LoadAlphaMap(const std::string& path) override;
    ref_ptr<IGBg> LoadPicture(const std::string& path) override;

private:
    GLibScDirector& director_;
};
