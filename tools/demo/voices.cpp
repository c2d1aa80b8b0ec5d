#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/glib_csv_read.h"
#include "foundation/mem_stream.h"
#include "foundation/sjis.h"
#include "tools/demo/demo_parts.h"
#include "tools/demo/sound_file.h"

namespace {

using synth::Buffer;

constexpr uint32_t kRate = 22050;
constexpr float kPi = 3.14159265f;
constexpr float kLongest = 7.0f;  // seconds

// A voice's speaker is named by the first five characters of its file name.
struct Speaker {
    const char* prefix;
    float pitch;      // Hz
    float syllables;  // per second
    float brightness; // formant scale: higher for smaller voices
    WaveKind kind;
};

const Speaker kSpeakers[] = {
    {"01pim", 245, 7.5f, 1.12f, WaveKind::kImaAdpcm},  // the first heroine
    {"02zar", 285, 8.5f, 1.18f, WaveKind::kPcm},       // the second heroine
    {"55www", 118, 5.5f, 0.92f, WaveKind::kVorbis},    // the old lighthouse keeper, who also names the title
    {"91tea", 175, 7.0f, 1.0f, WaveKind::kPcm},        // everybody else
};

// Fixed voices: the calls of the opening and the title, and the volume page's samples.
const struct {
    const char* file;
    const char* text;
} kFixedVoices[] = {
    {"01pim202_001.wav", "ブロベル。"},        {"01pim202_002.wav", "ブロベルです。"},
    {"01pim202_003.wav", "灯台のしろ。"},      {"02zar202_001.wav", "ブロベル！"},
    {"02zar202_002.wav", "ブロベルだよ。"},    {"02zar202_003.wav", "灯台のしろ！"},
    {"55www202_001.wav", "ブロベル。"},        {"55www202_002.wav", "潮見町デモ制作班。"},
    {"55www202_003.wav", "灯台のしろ。"},      {"55www202_004.wav", "この物語はフィクションじゃ。"},
    {"01pim001_008.wav", "声の大きさは、これくらいでどうかな。"},
    {"02zar001_004.wav", "ちゃんと聞こえてる？"},
    {"91tea102_001.wav", "いらっしゃい。"},
};

// Formants (Hz) of the five vowels.
constexpr float kVowels[5][3] = {{800, 1200, 2500}, {300, 2300, 3000}, {350, 1300, 2300}, {500, 1900, 2600}, {500, 900, 2400}};

struct Segment {
    float length;
    int vowel;   // -1: a pause
    bool consonant;
};

// The characters of a text, each as its Shift-JIS bytes.
std::set<std::string> Characters(const char* utf8) {
    const std::string sjis = Utf8ToSjis(utf8).value_or("");
    std::set<std::string> out;
    for (size_t pos = 0; pos < sjis.size(); pos = NextSjisChar(sjis, pos)) out.insert(sjis.substr(pos, NextSjisChar(sjis, pos) - pos));
    return out;
}

// Syllables and pauses of a Shift-JIS text: kana and letters one syllable, kanji two,
// punctuation a pause (a short one for a comma), markup nothing.
std::vector<Segment> Segments(const std::string& sjis, const Speaker& speaker, Random& random) {
    static const std::set<std::string> kPauses = Characters("、。！？…―"), kMarkup = Characters("＜＞＠＝≪≫「」『』（）");
    static const std::string kComma = Utf8ToSjis("、").value_or(",");
    std::vector<Segment> out;
    const float syllable = 1.0f / speaker.syllables;
    for (size_t pos = 0; pos < sjis.size(); pos = NextSjisChar(sjis, pos)) {
        const std::string c = sjis.substr(pos, NextSjisChar(sjis, pos) - pos);
        if (kPauses.count(c)) {
            out.push_back({c == kComma ? 0.16f : 0.28f, -1, false});
        } else if (!kMarkup.count(c) && (c.size() == 2 || std::isalnum(static_cast<unsigned char>(c[0])))) {
            const int count = c.size() == 2 && uint8_t(c[0]) >= 0x88 ? 2 : 1;
            for (int i = 0; i < count; ++i)
                out.push_back({syllable * random.Range(0.8f, 1.2f), int(random.Next() % 5), random.Unit() < 0.7f});
        }
    }
    return out;
}

// A two-pole resonator.
struct Resonator {
    float y1 = 0, y2 = 0;
    float Run(float x, float frequency, float bandwidth) {
        const float r = std::exp(-kPi * bandwidth / kRate);
        const float b1 = 2 * r * std::cos(2 * kPi * frequency / kRate), b2 = -r * r;
        const float y = (1 - r) * x + b1 * y1 + b2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Speech-like sound: a pulse source at the speaker's pitch through three formants that
// glide from vowel to vowel, with short noise for consonants. The variant of a line is
// spoken a little differently (the recording used while the hero's name is changed).
Buffer Speak(const Speaker& speaker, const std::string& sjis, uint32_t seed, bool question) {
    Random random(seed);
    std::vector<Segment> segments = Segments(sjis, speaker, random);
    float total = 0.15f;
    for (const Segment& s : segments) total += s.length;
    total = std::min(total + 0.2f, kLongest);
    Buffer out(kRate, 1, total);
    Resonator formants[3];
    float phase = 0, f[3] = {500, 1500, 2500};
    float t = 0.1f;
    for (const Segment& s : segments) {
        const uint32_t first = uint32_t(t * kRate), count = uint32_t(s.length * kRate);
        for (uint32_t i = 0; i < count && first + i < out.Frames(); ++i) {
            const float local = float(i) / float(count);
            const float phrase = (t + local * s.length) / total;
            float pitch = speaker.pitch * (1.08f - 0.22f * phrase) * (1 + 0.02f * std::sin(t * 30 + float(i) * 0.004f));
            if (question && phrase > 0.8f) pitch *= 1 + (phrase - 0.8f) * 2;
            phase += pitch / kRate;
            phase -= std::floor(phase);
            float source = 0;
            float level = 0;
            if (s.vowel >= 0) {
                for (int k = 0; k < 3; ++k) f[k] += (kVowels[s.vowel][k] * speaker.brightness - f[k]) * 0.004f;
                source = (1 - 2 * phase) * 0.6f;
                level = std::min({1.0f, local * 8, (1 - local) * 5});
                if (s.consonant && local < 0.18f) source = source * local / 0.18f + random.Range(-1, 1) * 0.5f * (1 - local / 0.18f);
            }
            float v = 0;
            for (int k = 0; k < 3; ++k) v += formants[k].Run(source, f[k], 80 + 40 * float(k)) * (k == 0 ? 1.0f : 0.6f);
            out.Add(first + i, v * level * 0.9f);
        }
        t += s.length;
    }
    return out;
}

const Speaker& SpeakerOf(const std::string& file) {
    for (const Speaker& speaker : kSpeakers)
        if (file.compare(0, 5, speaker.prefix) == 0) return speaker;
    return kSpeakers[3];
}

uint32_t Seed(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

void AddVoice(DemoKit& kit, const std::string& file, const std::string& sjisText) {
    const std::string question = Utf8ToSjis("？").value_or("?");
    std::vector<uint8_t> bytes = EncodeWave(Speak(SpeakerOf(file), sjisText, Seed(file), sjisText.find(question) != std::string::npos),
                                            SpeakerOf(file).kind);
    if (bytes.empty()) kit.Fail(file + ": the voice cannot be encoded");
    kit.Content().AddEntry(kVoiceArchive, file, std::move(bytes));
}

// The column of the sheet whose header is the name (ignoring case), or -1.
int32_t Column(const GLibCsvRead& sheet, const char* name) {
    for (uint32_t c = 0; c < sheet.GetColumnCount(0); ++c)
        if (strcasecmp(sheet.GetString(int32_t(c), 0).c_str(), name) == 0) return int32_t(c);
    return -1;
}

}  // namespace

void AddVoices(DemoKit& kit) {
    for (const auto& voice : kFixedVoices) AddVoice(kit, voice.file, Utf8ToSjis(voice.text).value_or(""));
    // Every voice the story's pages name ("%voice%": files joined by "＠", then a volume),
    // spoken with the page's text; a line that holds the hero's name also gets the
    // variant the player uses while that name is changed.
    const std::string at = Utf8ToSjis("＠").value_or("@"), nameTag = Utf8ToSjis("＜").value_or("<");
    std::set<std::string> done;
    for (const auto& [path, bytes] : kit.Content().GetFiles()) {
        if (path.compare(0, 9, "scenario/") != 0) continue;
        GLibCsvRead sheet;
        std::vector<uint8_t> copy(bytes);
        ref_ptr<IGStream> stream(new GLibMemStream(copy.data(), uint32_t(copy.size())));
        const int32_t voiceColumn = sheet.Load(stream.Get()) ? Column(sheet, "%voice%") : -1;
        const int32_t textColumn = Column(sheet, "%text%");
        if (voiceColumn < 0) continue;
        for (uint32_t row = 1; row < sheet.GetRowCount(); ++row) {
            const std::string cell = sheet.GetString(voiceColumn, int32_t(row));
            const std::string text = sheet.GetString(textColumn, int32_t(row));
            std::string files = cell.substr(0, cell.find(','));
            for (size_t start = 0; start < files.size();) {
                const size_t end = std::min(files.find(at, start), files.size());
                const std::string file = files.substr(start, end - start);
                start = end + at.size();
                if (file.empty() || !done.insert(file).second) continue;
                AddVoice(kit, file, text);
                if (text.find(nameTag) != std::string::npos && file.size() > 4)
                    AddVoice(kit, file.substr(0, file.size() - 4) + "b.wav", text);
            }
        }
    }
}
