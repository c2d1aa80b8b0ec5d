#include "imaging/glib_bg_mng.h"

#include <cstdint>
#include <set>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ig_stream_mng.h"
#include "imaging/bg_loaders.h"
#include "imaging/glib_bg.h"
#include "imaging/picture_status.h"

namespace {

// The reports, in Shift-JIS.
// "ファイルがオープンできません (%s)": the file cannot be opened
constexpr char kCannotOpen[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x83\x49\x81\x5b\x83\x76\x83\x93\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"
    " (%s)";
// "ファイルが異常です CanLoad (%08x)": the file is not of the format
constexpr char kRejected[] = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x88\xd9\x8f\xed\x82\xc5\x82\xb7 CanLoad (%08x)";
// "ロード失敗 Load (%08x)": the decode failed
constexpr char kLoadFailed[] = "\x83\x8d\x81\x5b\x83\x68\x8e\xb8\x94\x73 Load (%08x)";

// The file's stream; a file that cannot be opened is reported under its name, unless the
// stream manager has already named the damaged archive it was to come from.
ref_ptr<IGStream> OpenReported(const std::string& path, const char* name) {
    ref_ptr<IGStream> stream = OpenStream(path.c_str());
    if (!stream && !IsStreamFailureReported()) ReportError(kCannotOpen, name);
    return stream;
}

void LogUnloadable(const char* name, GResult status) {
    static std::set<std::string> logged;
    if (name && logged.insert(name).second)
        GetSystemLog().Print("picture %s cannot be loaded: %s (%08x)", name, PictureStatusText(status), uint32_t(status));
}

uint32_t CostOf(IGBg* image) {
    const GRect& rect = *image->GetRect();
    const uint64_t cost = uint64_t(uint32_t(rect.Width())) * uint32_t(rect.Height()) * 4;
    return cost > UINT32_MAX ? UINT32_MAX : uint32_t(cost);
}

}  // namespace

GLibBgMng::GLibBgMng() {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) return;
    if (GFailed(mng->GetInstance(kInstanceImageCache, cache_.PrepareOutPtr())) || !cache_) {
        if (GFailed(CreateInstance<IGIfCash1>(kClassGLibIfCash, cache_)) || !cache_ || GFailed(cache_->Initialize(0))) {
            cache_.Release();
            return;
        }
        (void)mng->RegisterInstance(kInstanceImageCache, cache_.Get());  // infallible
    }
    (void)cache_->SetBudget(kCacheBudget);  // best-effort
}

GResult GLibBgMng::Decode(IGBgLoader* loader, IGStream* stream, ref_ptr<IGBg>& image, const char* name) {
    IGBg* raw = nullptr;
    const GResult loaded = loader->Load(stream, &raw, 0);
    image = AdoptBg(raw);
    if (GFailed(loaded)) {
        image.Release();
        ReportError(kLoadFailed, uint32_t(loaded));
        LogUnloadable(name, loaded);
        return kGFail;
    }
    return kGOk;
}

GResult GLibBgMng::DecodeForCache(IGBgLoader* loader, IGStream* stream, ref_ptr<IGBg>& image, const char* name) {
    const GResult accepted = loader->CanLoad(stream);
    if (GFailed(accepted)) {
        ReportError(kRejected, uint32_t(accepted));
        LogUnloadable(name, accepted);
        return kGFail;
    }
    if (GFailed(Decode(loader, stream, image, name))) return kGFail;
    // Success without an image would put nothing in the cache under the key.
    if (!image) {
        ReportError(kLoadFailed, uint32_t(kGPicNoImage));
        LogUnloadable(name, kGPicNoImage);
        return kGFail;
    }
    return kGOk;
}

GResult GLibBgMng::Load(const char* name, IGBg** out, int32_t cacheFlag) {
    if (!name || !out) return kGFail;
    (void)TrimCache();  // best-effort
    const std::string path = baseFolder_ + name;
    if (GSucceeded(FindCached(path.c_str(), out))) return kGOk;
    const GLibGUID* loaderClass = BgLoaderClassForName(name);
    ref_ptr<IGBgLoader> loader;
    if (!loaderClass || GFailed(CreateInstance<IGBgLoader>(*loaderClass, loader)) || !loader) return kGFail;
    ref_ptr<IGStream> stream = OpenReported(path, name);
    if (!stream) return kGFail;
    ref_ptr<IGBg> held;
    if (GFailed(DecodeForCache(loader.Get(), stream.Get(), held, name))) return kGFail;
    (void)AddToCache(path.c_str(), held.Get(), cacheFlag);  // best-effort
    return HandOutBg(held, out);
}

GResult GLibBgMng::LoadFromStream(IGStream* stream, IGBg** out, const char* key, int32_t cacheFlag) {
    if (!out) return kGFail;
    (void)TrimCache();  // best-effort
    // Without a key the picture cannot be told apart from others: it is neither looked up
    // nor kept.
    if (key && GSucceeded(FindCached(key, out))) return kGOk;
    ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream);
    if (!loader) return kGFail;
    ref_ptr<IGBg> held;
    if (GFailed(DecodeForCache(loader.Get(), stream, held, key))) return kGFail;
    if (key) (void)AddToCache(key, held.Get(), cacheFlag);  // best-effort
    return HandOutBg(held, out);
}

GResult GLibBgMng::LoadFromStreamUncached(IGStream* stream, IGBg** out) {
    if (!out) return kGFail;
    // A stream no loader takes, or none at all, is not an error here: the answer is
    // success with no image, and the caller looks at what it got.
    ref_ptr<IGBgLoader> loader = FindBgLoaderFor(stream);
    if (!loader) return kGOk;
    ref_ptr<IGBg> held;
    if (GFailed(Decode(loader.Get(), stream, held, nullptr))) return kGFail;
    return held ? HandOutBg(held, out) : kGOk;
}

GResult GLibBgMng::LoadFileUncached(const char* name, IGBg** out) {
    if (!name || !out) return kGFail;
    ref_ptr<IGStream> stream = OpenStream((baseFolder_ + name).c_str());
    return LoadFromStreamUncached(stream.Get(), out);
}

GResult GLibBgMng::ClearCache() { return cache_ ? cache_->Clear() : kGFail; }

GResult GLibBgMng::SetCacheBudget(int32_t bytes) { return cache_ ? cache_->SetBudget(uint32_t(bytes)) : kGFail; }

GResult GLibBgMng::TrimCache() { return cache_ ? cache_->Trim() : kGFail; }

GResult GLibBgMng::AddToCache(const char* key, IGBg* image, int32_t cacheFlag) {
    if (!cache_ || !image) return kGFail;
    if (auto* bg = dynamic_cast<GLibBg*>(image)) bg->MarkShared();
    return cache_->Add(key, image, CostOf(image), cacheFlag);
}

GResult GLibBgMng::FindCached(const char* key, IGBg** out) {
    if (!cache_ || !out) return kGFail;
    ref_ptr<IUnknown> found;
    const GResult result = cache_->Find(key, found);
    if (GFailed(result) || !found) return kGFail;
    *out = static_cast<IGBg*>(found.Get());
    (*out)->AddRef();
    return result;
}

ref_ptr<IGBg> LoadBg(const char* path, int32_t flags) {
    IGBgMng* mng = GLibIfSingleton<IGBgMng>::GetInstance(kInstanceBgMng);
    IGBg* image = nullptr;
    if (!mng || GFailed(mng->Load(path, &image, flags))) return {};
    return AdoptBg(image);
}
