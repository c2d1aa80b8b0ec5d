/*
 * Plays music through a list of entries whose front is the current track, while older ones sound
 * on until their fade ends. Requests by number become requests by path; paths and streams both
 * become an entry that PlayEntry puts in front and StartFront opens on the device. Update drops
 * entries that no longer sound, so it has to run regularly for faded tracks to be let go. Init
 * comes first, since without a device no track can start.
 */
#include "runtime/sound/glib_music_mng.h"

#include <algorithm>
#include <iterator>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "runtime/sound/sound_buffer_desc.h"

namespace {
constexpr size_t kMaxTracks = 3;
constexpr int32_t kSwitchFadeMs = 500;
}  // namespace

// Starting from Term means that a second Init also forgets registered tracks, volumes and the off
// switch, so set those afterwards.
GResult GLibMusicMng::Init(IGPcmDevice* device) {
    (void)Term();  // infallible
    device_ = ref_ptr<IGPcmDevice>(device);
    return kGOk;
}

GResult GLibMusicMng::Term() {
    device_.Release();
    tracks_.clear();
    entries_.clear();
    volume_ = subVolume_ = 0;
    enabled_ = true;
    return kGOk;
}

GResult GLibMusicMng::GetPcmDevice(ref_ptr<IGPcmDevice>& out) {
    if (!device_) return kGFail;
    out = device_;
    return kGOk;
}

GResult GLibMusicMng::RegisterMusic(int32_t number, const char* path) {
    // Only later requests see the change: a playing entry has its own copy of the path.
    if (path) tracks_[number] = path;
    else tracks_.erase(number);
    return kGOk;
}

GResult GLibMusicMng::PlayById(int32_t number, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) {
    auto track = tracks_.find(number);
    // An unknown number acts as a request for silence: the current track fades out and the result
    // is kGOk.
    if (track == tracks_.end()) return Stop(fadeOutMs);
    return PlayFile(track->second.c_str(), loop, fadeInMs, fadeOutMs, start);
}

GResult GLibMusicMng::PlayFile(const char* path, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) {
    if (!path) return kGFail;
    // A request for the file that is already current lets it play on; the new loop, start and fade
    // values are ignored. An entry that was stopped or came from a stream does not count as the
    // same.
    const bool same = !entries_.empty() && entries_.front().on && !entries_.front().source &&
                      EqualsNoCaseSjis(entries_.front().path, path);
    if (same) {
        (void)Update();  // best-effort
        return kGOk;
    }
    Entry entry;
    entry.loop = loop != 0;
    entry.start = start;
    entry.path = path;
    return PlayEntry(std::move(entry), fadeInMs, fadeOutMs);
}

GResult GLibMusicMng::PlayStream(IGStream* stream, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) {
    // Streams are compared by object, so another stream with the same content starts a new track.
    if (!entries_.empty() && entries_.front().on && stream && entries_.front().source.Get() == stream) {
        (void)Update();  // best-effort
        return kGOk;
    }
    Entry entry;
    entry.loop = loop != 0;
    entry.start = start;
    entry.source = ref_ptr<IGStream>(stream);
    (void)PlayEntry(std::move(entry), fadeInMs, fadeOutMs);  // best-effort
    return kGOk;
}

// Room is made first: with three entries the oldest goes, leaving two, and the new one makes three
// again. Stop must run before the push because it acts on the front entry. If the new track fails
// to start it has no sound, and the closing Update removes it.
GResult GLibMusicMng::PlayEntry(Entry entry, int32_t fadeInMs, int32_t fadeOutMs) {
    // The oldest tracks stop at once.
    while (entries_.size() >= kMaxTracks) entries_.pop_back();
    (void)Stop(fadeOutMs);  // infallible
    entries_.push_front(std::move(entry));
    const GResult status = StartFront(fadeInMs);
    (void)Update();  // best-effort
    return status;
}

// Opens a new stream for the front entry and plays it; used for a new track and when music is
// switched on again. An entry already marked as stopped is left alone.
GResult GLibMusicMng::StartFront(int32_t fadeInMs) {
    if (entries_.empty()) return kGOk;
    if (!enabled_) {
        FadeOutFront(0);
        return kGOk;
    }
    Entry& front = entries_.front();
    if (!front.on) return kGOk;
    front.sound.Release();
    if (!device_ || GFailed(device_->CreatePcmStream(front.sound))) return kGFail;
    // A stream given by the caller takes precedence; the path is used only without one.
    GResult status = front.source ? front.sound->Open(front.source.Get(), nullptr)
                                  : front.sound->OpenPath(front.path.c_str(), nullptr);
    // Volume, fade and position are set before Play so that they hold from the first sample.
    // Negative times become 0, as -1 cast to unsigned would be 4294967295 ms.
    if (GSucceeded(status)) {
        (void)front.sound->SetVolume(CombineVolume(volume_, subVolume_));  // best-effort
        (void)front.sound->SetFadeInTime(static_cast<uint32_t>(std::max(fadeInMs, 0)));  // best-effort
        (void)front.sound->Seek(static_cast<uint32_t>(std::max(front.start, 0)));  // best-effort
        status = front.sound->Play(front.loop);
    }
    if (GFailed(status)) {
        // Its callers go on without music; the log is where the author learns why.
        GetSystemLog().Print("music: %s cannot be played", front.source ? "a stream" : front.path.c_str());
        front.sound.Release();
        return status;
    }
    return kGOk;
}

// Only tells the sound to fade and stop. The entry stays in the list until Update finds it silent.
void GLibMusicMng::FadeOutFront(int32_t fadeOutMs) {
    if (entries_.empty()) return;
    Entry& front = entries_.front();
    if (!front.sound || !front.sound->IsPlaying()) return;
    (void)front.sound->SetFadeOutTime(static_cast<uint32_t>(std::max(fadeOutMs, 0)));  // best-effort
    (void)front.sound->Stop();  // best-effort
}

GResult GLibMusicMng::Stop(int32_t fadeOutMs) {
    if (entries_.empty()) return kGOk;
    // From here on IsPlaying answers 0 although the fade may still sound, and a request for the
    // same path starts a new entry.
    entries_.front().on = false;
    FadeOutFront(fadeOutMs);
    return kGOk;
}

uint8_t GLibMusicMng::IsPlaying() {
    if (entries_.empty()) return 0;
    const Entry& front = entries_.front();
    return front.on && front.sound && front.sound->IsPlaying();
}

GResult GLibMusicMng::SetEnabled(uint8_t enabled) {
    const bool on = enabled != 0;
    // Without this test, switching on twice would open the current track again from its start.
    if (on == enabled_) return kGOk;
    enabled_ = on;
    if (on) (void)StartFront(kSwitchFadeMs);  // best-effort
    else FadeOutFront(kSwitchFadeMs);
    return kGOk;
}

// Entries that are fading out keep their old level. With nothing playing, the stored values are
// applied by the next StartFront.
void GLibMusicMng::ApplyVolume() {
    if (IsPlaying()) (void)entries_.front().sound->SetVolume(CombineVolume(volume_, subVolume_));  // best-effort
}

GResult GLibMusicMng::SetVolume(int32_t volume) {
    if (volume == volume_) return kGOk;
    volume_ = volume;
    ApplyVolume();
    return kGOk;
}

GResult GLibMusicMng::SetSubVolume(int32_t volume) {
    if (volume == subVolume_) return kGOk;
    subVolume_ = volume;
    ApplyVolume();
    return kGOk;
}

GResult GLibMusicMng::Update() {
    entries_.remove_if([](const Entry& e) { return !e.sound || !e.sound->IsPlaying(); });
    return kGOk;
}

int32_t GLibMusicMng::GetPosition() {
    if (entries_.empty()) return 0;
    GLibPcmLevel level;
    level.flags = GLibPcmLevel::kPosition;
    return GetLevelInfo(&level) == kGOk ? level.position : 0;
}

// Reads into a local copy and hands over only the groups named in the flags, so other fields, and
// on failure the whole structure, stay as the caller left them. Without a sound the result is kGOk
// and nothing is written, so fill in defaults beforehand.
GResult GLibMusicMng::GetLevelInfo(GLibPcmLevel* level) {
    if (!level) return kGFalse;
    if (entries_.empty() || !entries_.front().sound) return kGOk;
    GLibPcmLevel read;
    read.flags = level->flags;
    const GResult status = entries_.front().sound->GetLevel(&read);
    if (status != kGOk) return status;
    if (level->flags & GLibPcmLevel::kChannels) level->channels = read.channels;
    if (level->flags & GLibPcmLevel::kCurrent) std::copy(std::begin(read.current), std::end(read.current), level->current);
    if (level->flags & GLibPcmLevel::kAverages) {
        std::copy(std::begin(read.average10), std::end(read.average10), level->average10);
        std::copy(std::begin(read.average50), std::end(read.average50), level->average50);
        std::copy(std::begin(read.average100), std::end(read.average100), level->average100);
    }
    if (level->flags & GLibPcmLevel::kPeaks) {
        std::copy(std::begin(read.peak10), std::end(read.peak10), level->peak10);
        std::copy(std::begin(read.peak50), std::end(read.peak50), level->peak50);
        std::copy(std::begin(read.peak100), std::end(read.peak100), level->peak100);
    }
    if (level->flags & GLibPcmLevel::kPosition) level->position = read.position;
    return kGOk;
}

// Answers for a front track that is fading out too, since its on mark is not tested.
int32_t GLibMusicMng::GetLength() {
    if (entries_.empty() || !entries_.front().sound) return 0;
    return entries_.front().sound->GetLength();
}
