#pragma once
#include <cstdint>
#include <string>

#include "director/director/plane_diff.h"
#include "director/director/plane_info.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_alpha_map.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// Where the transitions get their pictures: the director's loaders. Each gives null when
// the picture cannot be loaded.
class ScenePictures {
public:
    virtual ~ScenePictures() = default;
    // An event picture, not marked as seen, without postfix.
    virtual ref_ptr<IGBg> LoadCgPicture(int32_t number) = 0;
    virtual ref_ptr<IGBg> LoadBgPicture(int32_t number) = 0;
    virtual ref_ptr<IGAlphaMap> LoadAlphaMap(const std::string& path) = 0;
    virtual ref_ptr<IGBg> LoadPicture(const std::string& path) = 0;
};

enum class SceneFadeKind { kCross, kRuleCross, kShadingOff, kRotate, kZoom, kPanel };

// One end of a zoom between two pages' pictures: which picture (none, or an event picture
// or background number) and where it stands.
struct ZoomEnd {
    enum class Picture { kNone, kCg, kBg };
    Picture picture = Picture::kNone;
    int32_t number = 0;
    PlaneInfo placement;
};

// The transition a page asks for, read from its "page_setting/scene_fade" items.
struct SceneFadeChoice {
    SceneFadeKind kind = SceneFadeKind::kCross;
    int32_t time = 0;
    // Start the transition and return instead of running it to its end.
    bool nonwait = false;
    // Transitions are off: the new scene replaces the old one before the chosen one starts.
    bool cutFirst = false;
    int32_t curveType = 4;
    // Rule wipe: the rule picture's path, its softness (1..255) and direction.
    std::string rulePath;
    int32_t softness = 32;
    bool reverse = false;
    int32_t shadeMode = 0;
    bool flush = false;
    int32_t rotateMode = 0;
    float turns = 0.5f;
    ZoomEnd zoomFrom;
    ZoomEnd zoomTo;
    int32_t panelOrder = 0;
};

// The transition for page after prev (null: none) given the change mask and the user's
// "screen_effect" setting ("none", "high" or normal).
SceneFadeChoice ChooseSceneFade(IGCDBNode* page, IGCDBNode* prev, uint32_t mask, const std::string& screenEffect);

// A new transition object for the choice. A rule that loads neither as an alpha map nor
// as a picture gives a plain cross fade; a missing zoom picture leaves that end empty.
ref_ptr<IGFaderPlugin> MakeSceneFade(const SceneFadeChoice& choice, ScenePictures& pictures);

// Starts (or runs to its end) the transition between the captured screen and the plane
// built since, as the page asks.
void RunSceneTransition(IGCDBNode* page, IGCDBNode* prev, uint32_t mask, const std::string& screenEffect,
                        ScenePictures& pictures);
