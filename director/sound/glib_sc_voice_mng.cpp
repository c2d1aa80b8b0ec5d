/*
 * Opens a page's voice files as streams, sets their volumes and starts or stops them as a group.
 * LoadVoices fills the list that Play, Stop and IsPlaying work on, and Stop empties it, so voices
 * must be loaded again before they can play again. Volumes and the choice of recording are read
 * from the player's trees at load time; later changes there do not reach voices already open.
 */
#include "director/sound/glib_sc_voice_mng.h"

#include <algorithm>

#include "director/director/sc_text_literals.h"
#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/safe_path.h"
#include "foundation/text_scanner.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "runtime/sound/ig_pcm_device.h"

namespace {

constexpr int32_t kSilence = -10000;

// Keeps a configured step within the range Attenuate is made for; a positive one counts as 0.
int32_t LimitStep(int32_t step) { return std::clamp(step, -10, 0); }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// "a＠b＠" gives "a" and "b", while "＠a" gives an empty element and "a", so positions in two
// parallel lists still match. Null reads as an empty text.
std::vector<std::string> GLibScVoiceMng::SplitAtSigns(const char* text) {
    std::vector<std::string> elements;
    std::string current;
    GLibTextScanner scan(text ? text : "");
    for (;;) {
        if (scan.IsEnd()) {
            elements.push_back(current);
            return elements;
        }
        if (scan.Match(sc_text::kAt, true)) {
            elements.push_back(std::move(current));
            current.clear();
            if (scan.IsEnd()) return elements;
            continue;
        }
        current += scan.PeekCharString();
        scan.Next();
    }
}

int32_t GLibScVoiceMng::Attenuate(int32_t volume, int32_t step) {
    // The loss grows with the square of the step and is taken from the distance to silence. From
    // volume 0, step -2 gives -200 and step -10 gives -5000; silence stays silence.
    return (volume - kSilence) * (10000 - 50 * step * step) / 10000 + kSilence;
}

void GLibScVoiceMng::LoadVoices(const char* files, const char* names, int32_t volume) {
    Stop(0);
    const std::vector<std::string> voiceFiles = SplitAtSigns(files);
    const std::vector<std::string> speakers = SplitAtSigns(names);
    for (size_t i = 0; i < voiceFiles.size(); ++i) {
        ref_ptr<IGPcmStream> voice = Open(voiceFiles[i]);
        // The index runs over the file list, not over the opened voices, so a skipped file does
        // not shift the speakers of those after it.
        if (!voice) continue;
        (void)voice->SetVolume(VolumeFor(volume, speakers, i));  // best-effort
        voices_.push_back(voice);
    }
}

// Applies two steps in turn, the general voice step and then the speaker's. With both at -10, a
// page volume of 0 becomes -5000 and then -7500. A voice without a name in the list gets the first
// step alone.
int32_t GLibScVoiceMng::VolumeFor(int32_t pageVolume, const std::vector<std::string>& speakers, size_t index) {
    IGCDBNode* global = player_->GetGlobalCDB();
    const int32_t vol = Attenuate(pageVolume, LimitStep(global->GetLongData("config/volume/voice")->GetValue()));
    if (index >= speakers.size()) return vol;
    const std::string own = "config/volume/name/" + speakers[index];
    IGCDBData* item = global->FindData(own.c_str());
    const std::string others = std::string("config/volume/name/") + sc_text::kOtherSpeakers;
    // A speaker with no entry of their own, or one that is not a number, takes the step shared by
    // the other speakers.
    const int32_t step = item && item->GetType() == kCDBLong ? static_cast<IGCDBDataLong*>(item)->GetValue()
                                                               : global->GetLongData(others.c_str())->GetValue();
    return Attenuate(vol, LimitStep(step));
}

// With the hero's name substituted, "x.wav" is first tried as "xb.wav", the recording
// that does not speak the default name.
ref_ptr<IGPcmStream> GLibScVoiceMng::Open(const std::string& file) {
    if (!IsContainedPath(file)) return {};
    const ref_ptr<IGPcmDevice> device = FindInstance<IGPcmDevice>(kInstancePcmDevice);
    ref_ptr<IGPcmStream> voice;
    if (!device || GFailed(device->CreatePcmStream(voice)) || !voice) return {};
    const std::string path = "voice/" + file;
    if (FindCDBLong(player_->GetLocalCDB(), "namemod/enable") != 0 && EndsWith(path, ".wav")) {
        const std::string variant = path.substr(0, path.size() - 4) + "b.wav";
        // A missing variant is no error: the same stream then tries the plain name below.
        if (GSucceeded(voice->OpenPath(variant.c_str()))) return voice;
    }
    if (GFailed(voice->OpenPath(path.c_str()))) return {};
    return voice;
}

void GLibScVoiceMng::Play() {
    for (const ref_ptr<IGPcmStream>& voice : voices_) (void)voice->Play(0);  // best-effort
}

void GLibScVoiceMng::Stop(int32_t fadeOutMs) {
    for (const ref_ptr<IGPcmStream>& voice : voices_) {
        (void)voice->SetFadeOutTime(uint32_t(fadeOutMs));  // best-effort
        (void)voice->Stop();  // best-effort
    }
    // With the list empty, IsPlaying answers false from here on, even if a fade-out was asked for.
    voices_.clear();
}

bool GLibScVoiceMng::IsPlaying() {
    return std::any_of(voices_.begin(), voices_.end(), [](const ref_ptr<IGPcmStream>& v) { return v->IsPlaying() != 0; });
}
