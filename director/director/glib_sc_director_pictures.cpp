/*
 * Turns picture numbers and stand names into pictures and sprites. The player's table gives the
 * file name for a key such as "bg/12", the file is loaded from "pic/", and the Create methods wrap
 * the result in a sprite. A missing background or event picture gives a sprite without an image,
 * whereas a stand whose file cannot be opened gives null, so callers must be ready for both.
 * Blurred backgrounds are costly and go through the image manager's cache.
 */
#include <string>

#include "director/director/director_messages.h"
#include "director/director/glib_sc_director.h"
#include "director/effects/bg_focus_out_filter.h"
#include "director/stands/glib_stx_file.h"
#include "director/stands/glib_stx_sprite.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "imaging/bg_loaders.h"
#include "imaging/create_bg.h"
#include "imaging/glib_bg_mng.h"
#include "imaging/shrink_bg.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_bg.h"

namespace {

// Pictures of the scene stay in the image manager's cache under this flag.
constexpr int32_t kPictureCacheFlag = 5;
constexpr int32_t kBlurRadius = 7;

// Can be null, and CreateBgSprite then works without the cache.
ref_ptr<IGBgMng> Images() { return FindInstance<IGBgMng>(kInstanceBgMng); }

ref_ptr<IGBg> LoadPicture(const std::string& path) { return LoadBg(path.c_str(), kPictureCacheFlag); }

// Inserts the postfix before the last dot: "a.pgx" with "_b" becomes "a_b.pgx". A name without a
// dot, or a null postfix, leaves the name as it is.
std::string WithPostfix(std::string file, const char* postfix) {
    const size_t dot = file.rfind('.');
    if (postfix && dot != std::string::npos) file.insert(dot, postfix);
    return file;
}

// The blurred close-up background: the middle of the picture at half size, put out of
// focus and brought back to full size.
ref_ptr<IGBg> BlurBackground(IGBg* picture) {
    const GSize size = *picture->GetBufferSize();
    const float share = 0.2307692f;
    // Half the share is cut from each side. An 800 by 600 picture gives left 92 and top 69, so the
    // part from 92,69 to 708,531 is stretched onto the 400 by 300 half-size picture.
    const int32_t left = int32_t(size.width * share * 0.5), top = int32_t(size.height * share * 0.5);
    const ref_ptr<IGBg> half = CreateBg(size.width / 2, size.height / 2, 0, 0);
    const ref_ptr<IGBg> filtered = NewBg();
    if (!half || !filtered) return {};
    const GRect source{left, top, size.width - left, size.height - top};
    const GSize halfSize{size.width / 2, size.height / 2};
    (void)half->Blt(picture, 0, 0, 255, &source, &halfSize, nullptr, 0);  // infallible
    BgFocusOutFilter(half.Get(), kBlurRadius).Apply(filtered.Get());
    ref_ptr<IGBg> blurred;
    // A failure gives an empty reference, and CreateBgSprite then shows the sharp picture.
    if (GFailed(ShrinkBg(filtered.Get(), &size, &blurred))) blurred.Release();
    return blurred;
}

}  // namespace

// Empty when there is no player or the table has no such entry.
ref_ptr<IGBg> GLibScDirector::LoadBgPicture(int32_t number) {
    IGCDBNode* entry = player_ ? player_->GetTableCDB()->GetNode(("bg/" + std::to_string(number)).c_str()) : nullptr;
    if (!entry) return {};
    return LoadPicture("pic/" + FindCDBString(entry, "filename"));
}

ref_ptr<IGBg> GLibScDirector::LoadCgPicture(int32_t number, bool markSeen, const char* postfix) {
    // The key serves twice: "cg/12" finds the table entry and, with a slash in front, the seen
    // mark in the global data. The postfix is not part of it, so all variants of a picture share
    // one mark.
    const std::string key = "cg/" + std::to_string(number);
    IGCDBNode* entry = player_ ? player_->GetTableCDB()->GetNode(key.c_str()) : nullptr;
    if (!entry) return {};
    ref_ptr<IGBg> picture = LoadPicture("pic/" + WithPostfix(FindCDBString(entry, "filename"), postfix));
    // The gallery shows the pictures the player has seen.
    if (markSeen) (void)player_->GetGlobalCDB()->GetLongData(("/" + key).c_str())->SetValue(1);  // infallible
    return picture;
}

ref_ptr<GLibSprite> GLibScDirector::CreateCgSprite(int32_t number, bool markSeen, const char* postfix) {
    const ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (const ref_ptr<IGBg> picture = LoadCgPicture(number, markSeen, postfix)) (void)sprite->SetImage(picture.Get());  // infallible
    return ref_ptr<GLibSprite>(sprite.Get());
}

ref_ptr<GLibSprite> GLibScDirector::CreateBgSprite(int32_t number, int32_t blur) {
    const ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    // Loaded even when a blurred copy is cached, because it shows whether the picture exists and
    // is the fallback when blurring fails.
    const ref_ptr<IGBg> picture = LoadBgPicture(number);
    if (!picture) return ref_ptr<GLibSprite>(sprite.Get());
    if (blur == 0) {
        (void)sprite->SetImage(picture.Get());  // infallible
        return ref_ptr<GLibSprite>(sprite.Get());
    }
    // The blur level only tells cache entries apart.
    const std::string cacheName = "boke_bg:" + std::to_string(number) + ":" + std::to_string(blur);
    const ref_ptr<IGBgMng> images = Images();
    IGBg* cached = nullptr;
    // After a failed look-up the pointer is set back to null, so that an empty reference below
    // means the blur has to be made now.
    if (images && GFailed(images->FindCached(cacheName.c_str(), &cached))) cached = nullptr;
    ref_ptr<IGBg> blurred = AdoptBg(cached);
    if (!blurred) {
        blurred = BlurBackground(picture.Get());
        if (blurred && images) (void)images->AddToCache(cacheName.c_str(), blurred.Get(), kPictureCacheFlag);  // best-effort
    }
    (void)sprite->SetImage(blurred ? blurred.Get() : picture.Get());  // infallible
    return ref_ptr<GLibSprite>(sprite.Get());
}

// Has three outcomes: a sprite with its stand set, a sprite without a file when the table names
// none, and null when the file cannot be opened.
ref_ptr<GLibSprite> GLibScDirector::CreateStandSprite(const char* name, const char* cloth, int32_t face, bool large) {
    ref_ptr<GLibStxSprite> sprite(new GLibStxSprite);
    const std::string key = std::string("stand/") + name;
    IGCDBNode* table = player_->GetTableCDB();
    IGCDBNode* entry = table->GetNode(key.c_str());
    IGCDBData* stx = entry ? entry->FindData("stx") : nullptr;
    if (!stx || stx->GetType() != kCDBString) return ref_ptr<GLibSprite>(sprite.Get());
    const std::string path = "pic/" + FindCDBString(entry, "stx");
    ref_ptr<GLibStxFile> file(new GLibStxFile);
    bool opened = false;
    if (large) {
        const size_t slash = path.find_last_of("/\\");
        std::string largePath = path;
        // The prefix goes in front of the file name and not the folder: "pic/a.stx" becomes
        // "pic/l_a.stx".
        largePath.insert(slash == std::string::npos ? 0 : slash + 1, "l_");
        opened = GSucceeded(file->Open(largePath.c_str()));
    }
    // A stand without a large file falls back to the normal one, and an error is reported just
    // when that fails too.
    if (!opened && GFailed(file->Open(path.c_str()))) {
        ReportError(kMsgStxOpenFailed, path.c_str());
        return {};
    }
    (void)sprite->SetFile(file.Get());  // infallible
    std::string clothName = cloth;
    // The word "default" is replaced by the table's cloth if it names one, and otherwise stays as
    // the cloth name.
    if (clothName == "default" && entry->FindData("default_cloth")) clothName = FindCDBString(entry, "default_cloth");
    // For name "a", cloth "b" and face 3 the key is "stand/a/face_map/b/3". Its value is the
    // number the stand file uses. Without a mapping the sprite keeps its file but no stand is
    // chosen.
    const std::string faceKey = key + "/face_map/" + clothName + "/" + std::to_string(face);
    if (IGCDBDataLong* mapped = IGCDBNode::FindLongData(table, faceKey.c_str()))
        (void)sprite->STX_SetStand(clothName.c_str(), mapped->GetValue());  // infallible
    return ref_ptr<GLibSprite>(sprite.Get());
}
