/*
 * Plays sound effects either from memory copies registered under a number or as streams opened by
 * path. Both routes end in Start, which gives out a handle and enters the sound in the playing
 * map; StopInfo takes it out again. Calls by handle, master volume changes and StopAll work
 * through that map, while calls by number go through the registry. Update retires finished sounds
 * and lets each effect be played again. Init has to supply the device before effects are
 * registered, since copies registered without one have no sound.
 */
#include "runtime/sound/glib_se_mng.h"

#include <algorithm>

#include "foundation/error_report.h"
#include "runtime/sound/sound_buffer_desc.h"

namespace {
// Copies of one effect that may sound at once; a count from data beyond this is clamped
// rather than allocated.
constexpr int32_t kMaxCopies = 64;
}  // namespace

GLibSeMng::~GLibSeMng() {
    (void)Reset();  // teardown
    registry_.clear();
}

GResult GLibSeMng::Init(IGPcmDevice* device) {
    (void)Reset();  // infallible
    // Set after Reset, which releases whatever device is held.
    device_ = ref_ptr<IGPcmDevice>(device);
    return kGOk;
}

GResult GLibSeMng::Reset() {
    nextHandle_ = 0;
    updateCount_ = 1;
    volume_ = defaultVolume_ = 0;
    enabled_ = true;
    playing_.clear();
    device_.Release();
    return kGOk;
}

GResult GLibSeMng::GetPcmDevice(ref_ptr<IGPcmDevice>& out) {
    if (!device_) return kGFail;
    out = device_;
    return kGOk;
}

GResult GLibSeMng::RegisterSe(int32_t number, const char* path, int32_t copies) {
    Registered& entry = registry_[number];
    entry.copies.clear();
    entry.path = path ? path : "";
    // At least one copy is kept even for 0 or a negative count, because PlayById dereferences the
    // earliest copy without checking for an empty list.
    copies = std::clamp(copies, 1, kMaxCopies);
    // A copy whose sound fails to load or duplicate stays silent.
    ref_ptr<IGPcmMem> first;
    if (device_ && GSucceeded(device_->CreatePcmMem(first)) && GFailed(first->LoadPath(entry.path.c_str(), nullptr))) {
        GetSystemLog().Print("sound effect: %s cannot be loaded", entry.path.c_str());
        first.Release();
    }
    // The first copy uses the loaded sound itself and the others use duplicates of it. A copy
    // without a sound is still added, so the effect can be started and gets handles as usual.
    for (int32_t i = 0; i < copies; ++i) {
        InfoPtr info(new PlayingInfo);
        ref_ptr<IGPcmMem> sound = first;
        if (i > 0 && first && GFailed(first->Duplicate(sound))) sound.Release();
        if (sound) info->sound = sound;
        entry.copies.push_back(info);
    }
    return kGOk;
}

void GLibSeMng::Start(const InfoPtr& info, int32_t* handle) {
    info->startFrame = updateCount_;
    info->active = true;
    info->handle = nextHandle_++;
    // While disabled, the sound is still entered and given a handle but is not played. If it does
    // not loop, the next Update finds it not playing and drops it.
    if (enabled_ && info->sound) {
        (void)info->sound->SetVolume(CombineVolume(volume_, info->ownVolume));  // best-effort
        (void)info->sound->Play(info->loop);  // best-effort
    }
    playing_[info->handle] = info;
    if (handle) *handle = info->handle;
}

void GLibSeMng::StopInfo(const InfoPtr& info) {
    info->active = false;
    if (info->sound && info->sound->IsPlaying()) (void)info->sound->Stop();  // best-effort
    // A copy that was never started has handle -1, which matches no entry because handles count up
    // from 0.
    playing_.erase(info->handle);
}

GLibSeMng::InfoPtr GLibSeMng::FindHandle(int32_t handle) {
    auto it = playing_.find(handle);
    return it == playing_.end() ? InfoPtr() : it->second;
}

GResult GLibSeMng::Update() {
    ++updateCount_;
    // Finished sounds are gathered first, since StopInfo erases from the map being walked. Looping
    // sounds are left out and stay until they are stopped.
    std::vector<InfoPtr> ended;
    for (const auto& [handle, info] : playing_)
        if (!info->loop && (!info->sound || !info->sound->IsPlaying())) ended.push_back(info);
    for (const InfoPtr& info : ended) StopInfo(info);
    for (auto& [number, entry] : registry_) entry.playedThisFrame = false;
    return kGOk;
}

GResult GLibSeMng::PlayFile(const char* path, uint8_t loop, int32_t* handle) {
    // A failed call leaves -1 here, which the handle calls treat as unknown.
    if (handle) *handle = -1;
    if (!device_ || !path) return kGFail;
    InfoPtr info(new PlayingInfo);
    info->loop = loop != 0;
    info->active = true;
    // Copied at the start, so a later SetDefaultVolume affects new sounds and not this one.
    info->ownVolume = defaultVolume_;
    ref_ptr<IGPcmStream> sound;
    if (GFailed(device_->CreatePcmStream(sound))) return kGFail;
    const GResult opened = sound->OpenPath(path, nullptr);
    if (GFailed(opened)) {
        // Its callers go on silently; the log is where the author learns why.
        if (unplayable_.insert(path).second) GetSystemLog().Print("sound effect: %s cannot be played", path);
        return opened;
    }
    info->sound = sound;
    Start(info, handle);
    return kGOk;
}

GResult GLibSeMng::PlayById(int32_t number, uint8_t loop, int32_t* handle) {
    if (handle) *handle = -1;
    auto found = registry_.find(number);
    if (found == registry_.end()) return kGFail;
    Registered& entry = found->second;
    // Looping effects always stream.
    if (loop) return PlayFile(entry.path.c_str(), loop, handle);
    // A repeat before the next Update reports success but starts nothing, and its handle stays -1.
    // Looping plays have already returned and are not limited.
    if (entry.playedThisFrame) return kGOk;
    entry.playedThisFrame = true;
    for (const InfoPtr& copy : entry.copies) {
        if (!copy->active) {
            copy->ownVolume = defaultVolume_;
            Start(copy, handle);
            return kGOk;
        }
    }
    // Every copy is busy: the one that started earliest starts again.
    const InfoPtr& oldest = *std::min_element(entry.copies.begin(), entry.copies.end(),
                                              [](const InfoPtr& a, const InfoPtr& b) { return a->startFrame < b->startFrame; });
    // With start frames 5, 3 and 9 the second copy is taken; on a tie, the first in the list. It
    // is stopped before Start overwrites its handle, or the old handle would stay in the map.
    StopInfo(oldest);
    Start(oldest, handle);
    return kGOk;
}

GResult GLibSeMng::Stop(int32_t handle) {
    if (InfoPtr info = FindHandle(handle)) StopInfo(info);
    return kGOk;
}

uint8_t GLibSeMng::IsPlaying(int32_t handle) {
    InfoPtr info = FindHandle(handle);
    return info && info->sound && info->sound->IsPlaying();
}

// Covers the memory copies. A looping play begun by number is a stream outside this list and has
// to be stopped by its handle.
GResult GLibSeMng::StopById(int32_t number) {
    auto found = registry_.find(number);
    if (found == registry_.end()) return kGFail;
    for (const InfoPtr& copy : found->second.copies) StopInfo(copy);
    return kGOk;
}

uint8_t GLibSeMng::IsPlayingById(int32_t number) {
    auto found = registry_.find(number);
    if (found == registry_.end()) return 0;
    return std::any_of(found->second.copies.begin(), found->second.copies.end(),
                       [](const InfoPtr& copy) { return copy->sound && copy->sound->IsPlaying(); });
}

GResult GLibSeMng::StopAll() {
    while (!playing_.empty()) {
        // This reference keeps the record alive while StopInfo erases its map entry.
        InfoPtr info = playing_.begin()->second;
        StopInfo(info);
    }
    return kGOk;
}

GResult GLibSeMng::SetEnabled(uint8_t enabled) {
    // Read by Start alone, so sounds already playing carry on.
    enabled_ = enabled != 0;
    return kGOk;
}

GResult GLibSeMng::SetVolume(int32_t volume) {
    if (volume == volume_) return kGOk;
    volume_ = volume;
    // Idle copies need no update here, as Start combines the volumes again.
    for (const auto& [handle, info] : playing_)
        if (info->sound) (void)info->sound->SetVolume(CombineVolume(volume_, info->ownVolume));  // best-effort
    return kGOk;
}

GResult GLibSeMng::SetDefaultVolume(int32_t volume) {
    defaultVolume_ = volume;
    return kGOk;
}

GResult GLibSeMng::SetHandleVolume(int32_t handle, int32_t volume) {
    InfoPtr info = FindHandle(handle);
    if (!info) return kGOk;
    info->ownVolume = volume;
    if (info->sound) (void)info->sound->SetVolume(CombineVolume(volume_, volume));  // best-effort
    return kGOk;
}

int32_t GLibSeMng::GetHandleVolume(int32_t handle) {
    InfoPtr info = FindHandle(handle);
    // Asks the sound, which is given the combined volume, and not ownVolume. An unknown handle or
    // a missing sound gives 0.
    return info && info->sound ? info->sound->GetVolume() : 0;
}
