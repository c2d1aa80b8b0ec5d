/*
 * Composes the demo's background music from a table and stores it as encoded wave files in the
 * music archive. Render walks through a track's bars, turns scale degrees into notes with Note and
 * mixes the chosen parts into one stereo buffer, then adds the room echo and folds the ringing end
 * back. AddMusic runs one such job per track in parallel and collects the results in table order.
 */
#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tools/demo/canvas.h"
#include "tools/demo/demo_parts.h"
#include "tools/demo/sound_file.h"

namespace {

using synth::Buffer;

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr float kTail = 2.5f;  // seconds of ringing notes and echoes folded back into the loop

enum Parts : unsigned { kPad = 1, kArpeggio = 2, kFastArpeggio = 4, kBass = 8, kHats = 16, kBellLead = 32, kPluckLead = 64, kSea = 128 };

// The first introBars entries of chords carry no lead, and with loopCue set the loop starts after
// them. parts is a sum of Parts flags; seed feeds both the melody's random choices and the noise
// of the instruments.
struct Track {
    const char* file;
    float bpm;
    int root;  // MIDI note of the key
    bool minor;
    int introBars;
    std::vector<int> chords;  // scale degree (0 to 6) of each bar's chord, intro bars first
    unsigned parts;
    WaveKind kind;
    uint32_t rate;
    bool loopCue;
    uint32_t seed;
};

// The music table's tracks ("music/" + file). Track 8 is the title's, track 1 the staff
// roll's and the gallery's; the others play under the story.
const Track kTracks[] = {
    {"bgm_01.wav", 84, 60, false, 0, {0, 4, 5, 3, 0, 4, 3, 4, 5, 2, 3, 0, 1, 4, 0, 0, 3, 4, 2, 5, 1, 4, 0, 0},
     kPad | kArpeggio | kBass | kBellLead, WaveKind::kVorbis, 44100, false, 1},
    {"bgm_02.wav", 68, 57, true, 2, {0, 0, 0, 5, 3, 4, 0, 5, 6, 4}, kPad | kArpeggio | kBass | kPluckLead | kSea,
     WaveKind::kVorbis, 44100, true, 2},
    {"bgm_03.wav", 92, 62, false, 1, {0, 0, 3, 4, 0, 5, 3, 1, 4}, kPad | kArpeggio | kBass | kBellLead, WaveKind::kVorbis,
     44100, true, 3},
    {"bgm_04.wav", 112, 55, false, 1, {0, 0, 4, 5, 3, 0, 4, 3, 4}, kArpeggio | kBass | kHats | kPluckLead,
     WaveKind::kVorbis, 44100, true, 4},
    {"bgm_05.wav", 128, 50, true, 1, {0, 0, 5, 6, 0, 0, 3, 4, 4}, kPad | kFastArpeggio | kBass | kHats, WaveKind::kVorbis,
     44100, true, 5},
    {"bgm_06.wav", 76, 53, false, 1, {0, 0, 3, 0, 4, 5, 3, 4, 0}, kPad | kBass | kBellLead, WaveKind::kVorbis, 44100, true, 6},
    {"bgm_07.wav", 64, 52, true, 1, {0, 0, 5, 2, 6, 0, 3, 4, 0}, kPad | kBass | kPluckLead, WaveKind::kImaAdpcm, 22050, true, 7},
    {"bgm_08.wav", 96, 60, false, 1, {0, 0, 5, 3, 4, 0, 3, 4, 0}, kPad | kArpeggio | kBass | kBellLead, WaveKind::kVorbis,
     44100, true, 8},
};

// The degree may lie outside 0 to 6: the double modulo wraps it and the division moves the octave.
// With root 60 in major, degree 9 wraps to 2 and gives 60 + 4 + 12 = 76; degree -1 wraps to 6 and
// gives 60 + 11 - 12 = 59.
int Note(const Track& track, int degree, int octave) {
    const int* scale = track.minor ? kMinor : kMajor;
    const int wrapped = ((degree % 7) + 7) % 7;
    return track.root + scale[wrapped] + 12 * (octave + (degree - wrapped) / 7);
}

Buffer Render(const Track& track) {
    const float beat = 60.0f / track.bpm, bar = 4 * beat;
    // At 128 beats a minute a bar of four beats lasts 1.875 seconds, so nine chords make 16.875
    // seconds; the buffer is kTail longer.
    const float length = bar * float(track.chords.size());
    Buffer out(track.rate, 2, length + kTail);
    Random random(track.seed);
    int melody = 4;  // scale degree of the lead, walking from chord tone to chord tone
    for (size_t b = 0; b < track.chords.size(); ++b) {
        const float start = bar * float(b);
        const int chord = track.chords[b];
        const bool intro = int(b) < track.introBars;
        // Taking every second scale degree gives a triad: chord 4 with root 60 in major uses
        // degrees 4, 6 and 8, the notes 67, 71 and 74.
        if (track.parts & kPad)
            for (int k = 0; k < 3; ++k) synth::Pad(out, start, bar, synth::NoteFrequency(float(Note(track, chord + 2 * k, 0))), 0.05f, -0.3f + 0.3f * float(k));
        if (track.parts & kBass) {
            for (int half = 0; half < 2; ++half)
                synth::Bass(out, start + 2 * beat * float(half), 1.8f * beat, synth::NoteFrequency(float(Note(track, chord, -2))), 0.22f);
        }
        if (track.parts & (kArpeggio | kFastArpeggio)) {
            // The fast flag wins if both are set. Over chord 0, eight steps run through the
            // degrees 0, 2, 4, 2, 7, 9, 11, 9.
            const int steps = track.parts & kFastArpeggio ? 16 : 8;
            for (int s = 0; s < steps; ++s) {
                static constexpr int kShape[4] = {0, 2, 4, 2};
                const int degree = chord + kShape[s % 4] + (s % 8 >= 4 ? 7 : 0);
                synth::Pluck(out, start + bar * float(s) / float(steps), bar / float(steps), synth::NoteFrequency(float(Note(track, degree, 1))),
                             0.16f, s % 2 ? 0.4f : -0.4f, track.seed * 131 + uint32_t(b * 16 + size_t(s)));
            }
        }
        if (track.parts & kHats)
            for (int s = 0; s < 8; ++s) synth::Hat(out, start + beat * (float(s) / 2), s % 2 ? 0.12f : 0.06f, 0.2f, track.seed + uint32_t(b * 8 + size_t(s)));
        if ((track.parts & (kBellLead | kPluckLead)) && !intro) {
            // Quarter and half notes from the chord and its neighbours.
            for (float at = 0; at < 4;) {
                // at counts beats. A two-beat note that starts on beat 3 sounds on into the next
                // bar, whose own notes still begin on its first beat.
                const float duration = random.Unit() < 0.3f ? 2.0f : 1.0f;
                const int tones[3] = {chord, chord + 2, chord + 4};
                const int target = tones[random.Next() % 3] + 7;
                // The lead steps one degree towards the target, then half the time jumps straight
                // to it: from 4 with target 9 it plays 5 or 9. The draws share one generator, so
                // adding or reordering one changes the melody after it.
                melody += target > melody ? 1 : target < melody ? -1 : 0;
                if (random.Unit() < 0.5f) melody = target;
                const float frequency = synth::NoteFrequency(float(Note(track, melody, 1)));
                if (track.parts & kBellLead) synth::Bell(out, start + at * beat, duration * beat, frequency, 0.16f, 0.1f);
                else synth::Pluck(out, start + at * beat, duration * beat, frequency, 0.3f, 0.1f, track.seed * 977 + uint32_t(b * 8) + uint32_t(at));
                at += duration;
            }
        }
    }
    if (track.parts & kSea)
        synth::ShapedNoise(out, 0, length + kTail, 0.15f, 0.03f, [](float t) { return 0.5f + 0.5f * std::sin(t * 0.8f); }, track.seed);
    // The echo comes before FoldTail so that it is already in the tail when that is folded.
    synth::Room(out, 0.35f, 2.5f);
    // This must match the loop value in AddMusic, or the tail is folded in at a different frame
    // from the cue. With a bar of 1.875 seconds, one intro bar and 44100 frames a second, both cut
    // 82687.5 to 82687.
    const uint32_t loopFrame = uint32_t(bar * float(track.introBars) * float(track.rate));
    out.FoldTail(uint32_t(length * float(track.rate)), loopFrame);
    return out;
}

}  // namespace

void AddMusic(DemoKit& kit) {
    // Each track is made on a thread of its own: they share nothing, and music is most of
    // the builder's work.
    std::vector<std::future<std::vector<uint8_t>>> files;
    for (const Track& track : kTracks) {
        // std::launch::async forces a thread, where the default policy may put the work off until
        // get. The captured reference stays valid because kTracks is static.
        files.push_back(std::async(std::launch::async, [&track] {
            std::optional<uint32_t> loop;
            if (track.loopCue) loop = uint32_t(60.0f / track.bpm * 4 * float(track.introBars) * float(track.rate));
            return EncodeWave(Render(track), track.kind, loop);
        }));
    }
    // The threads only return bytes; kit is used on the calling thread alone.
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<uint8_t> bytes = files[i].get();
        if (bytes.empty()) kit.Fail(std::string(kTracks[i].file) + ": the music cannot be encoded");
        kit.Content().AddEntry(kMusicArchive, kTracks[i].file, std::move(bytes));
    }
}
