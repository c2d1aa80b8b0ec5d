#pragma once
#include <string>

#include "foundation/glib_if_cash.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg_loader.h"
#include "imaging/ig_bg_mng.h"

// The image manager. File loads pick the loader by the name's extension (".pgx", ".bmp",
// ".jpg", ".png", any case) and cache under base folder + name; stream loads try the
// loaders in that order and cache under the caller's key. Every load first trims the
// cache, whose entries are charged width × height × 4 bytes against a budget of
// 10,000,000. The cache is a service of its own, shared by every image manager.
//
// A cached load either hands out an image or fails: a missing file, a stream no loader
// takes and a loader that reports success without an image are all failures. The uncached
// loads answer success with no image for a missing file, a stream no loader takes and a
// loader's empty success, and fail only when a loader reports a failure.
class GLibBgMng : public GLibUnknown<IGBgMng> {
public:
    static constexpr uint32_t kCacheBudget = 10000000;

    GLibBgMng();

    [[nodiscard]] GResult LoadFromStream(IGStream* stream, IGBg** out, const char* key, int32_t cacheFlag) override;
    [[nodiscard]] GResult Load(const char* name, IGBg** out, int32_t cacheFlag) override;
    [[nodiscard]] GResult LoadFromStreamUncached(IGStream* stream, IGBg** out) override;
    [[nodiscard]] GResult LoadFileUncached(const char* name, IGBg** out) override;
    [[nodiscard]] GResult ClearCache() override;
    [[nodiscard]] GResult SetCacheBudget(int32_t bytes) override;
    void SetBaseFolder(const char* folder) override { baseFolder_ = folder ? folder : ""; }
    [[nodiscard]] GResult TrimCache() override;
    [[nodiscard]] GResult AddToCache(const char* key, IGBg* image, int32_t cacheFlag) override;
    [[nodiscard]] GResult FindCached(const char* key, IGBg** out) override;

    const std::string& GetBaseFolder() const { return baseFolder_; }

private:
    // The loader's decode; a failure is reported. Success may leave image empty. A picture
    // known by a name (null: none) that fails is also named in the system log, once: the
    // reports give only a status.
    [[nodiscard]] GResult Decode(IGBgLoader* loader, IGStream* stream, ref_ptr<IGBg>& image, const char* name);
    // The checked second look and the decode of the cached loads: an image, or a failure
    // already reported (and logged, as Decode does).
    [[nodiscard]] GResult DecodeForCache(IGBgLoader* loader, IGStream* stream, ref_ptr<IGBg>& image, const char* name);

    std::string baseFolder_;
    ref_ptr<IGIfCash1> cache_;
};

// The image manager's picture at the path, over the folders and mounted archives, cached
// with the flag; empty when it cannot be loaded (the manager has reported why).
ref_ptr<IGBg> LoadBg(const char* path, int32_t flags);
