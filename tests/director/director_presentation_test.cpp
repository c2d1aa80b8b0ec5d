// The director's timed presentation: music under voices, page music, the close-up bands,
// hiding the windows and rule pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "director/director/band_picture.h"
#include "director/director/director_scene_pictures.h"
#include "director/director/scene_transition.h"
#include "director/sound/glib_sc_music_mng.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/mem_stream.h"
#include "imaging/create_bg.h"
#include "imaging/glib_alpha_map.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_root_job.h"
#include "runtime/sound/ig_music_mng.h"
#include "scene/transitions/sf_cross_fade.h"
#include "tests/director/fake_voice_device.h"
#include "tests/director/sc_director_fixture.h"
#include "tests/support/frame_probe.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;

using brovel_test::FrameProbe;

// The music service, recording what it is asked.
class RecordingMusic : public GLibUnknown<IGMusicMng> {
public:
    // Calls the director's music tests do not look at answer with success, or with kGFail where a
    // device or level would have to be handed out.
    [[nodiscard]] GResult Init(IGPcmDevice*) override { return kGOk; }
    [[nodiscard]] GResult Term() override { return kGOk; }
    [[nodiscard]] GResult GetPcmDevice(ref_ptr<IGPcmDevice>&) override { return kGFail; }
    [[nodiscard]] GResult RegisterMusic(int32_t, const char*) override { return kGOk; }
    [[nodiscard]] GResult PlayById(int32_t, uint8_t, int32_t, int32_t, int32_t) override { return kGOk; }
    [[nodiscard]] GResult PlayStream(IGStream*, uint8_t, int32_t, int32_t, int32_t) override { return kGOk; }
    // Each play becomes one line of text, so a test compares path, loop flag, fades and start
    // position at once and also sees how many plays there were.
    [[nodiscard]] GResult PlayFile(const char* path, uint8_t loop, int32_t fadeIn, int32_t fadeOut, int32_t start) override {
        calls.push_back(FormatToString("play %s loop %d in %d out %d from %d", path, loop, fadeIn, fadeOut, start));
        return kGOk;
    }
    [[nodiscard]] GResult Stop(int32_t fadeOut) override {
        calls.push_back(FormatToString("stop %d", fadeOut));
        return kGOk;
    }
    // Stays at 1 even after Stop, so a caller cannot learn from here that the music has ended.
    uint8_t IsPlaying() override { return 1; }
    [[nodiscard]] GResult SetEnabled(uint8_t) override { return kGOk; }
    [[nodiscard]] GResult SetVolume(int32_t) override { return kGOk; }
    // Keeps only the last value and stays out of calls: a ramp sets the volume over and over, and
    // those steps would drown the plays and stops being compared.
    [[nodiscard]] GResult SetSubVolume(int32_t volume) override {
        subVolume = volume;
        return kGOk;
    }
    uint8_t IsEnabled() override { return 1; }
    int32_t GetVolume() override { return 0; }
    int32_t GetSubVolume() override { return subVolume; }
    [[nodiscard]] GResult Update() override { return kGOk; }
    int32_t GetPosition() override { return 0; }
    [[nodiscard]] GResult GetLevelInfo(GLibPcmLevel*) override { return kGFail; }
    int32_t GetLength() override { return 0; }

    std::vector<std::string> calls;
    int32_t subVolume = 0;
};

// Each test hands its body to RunInit. Follow then steps the frames and samples one value, and At
// picks the sample for a given moment.
class DirectorPresentationTest : public ScDirectorTest {
protected:
    // Runs main with the director initialised and, when given, the service of that
    // instance replaced by the object while main runs.
    void RunInit(const std::function<void(ScriptedApp&)>& main, const GLibGUID* instance = nullptr,
                 IUnknown* replacement = nullptr) {
        // The registered service is looked up first and held by reference, so it can be put back
        // at the end. Where none was registered, previous is null and null is what gets registered
        // again.
        RunDirector([&](ScriptedApp& app) {
            const ref_ptr<IUnknown> previous = instance ? FindInstance<IUnknown>(*instance) : ref_ptr<IUnknown>();
            // The replacement goes in before Init, so a lookup made during Init already finds it.
            if (instance) {
                ASSERT_EQ(GetInterfaceMng()->RegisterInstance(*instance, replacement), kGOk);
            }
            ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
            main(app);
            // Term comes before the old service returns, so the director shuts down against the
            // same object it was started with.
            EXPECT_EQ(scDirector->Term(), kGOk);
            if (instance) {
                EXPECT_EQ(GetInterfaceMng()->RegisterInstance(*instance, previous.Get()), kGOk);
            }
        });
    }
    // Frames until that much game time has passed, each frame's value of f kept with the
    // time since start.
    template <class F>
    std::vector<std::pair<uint32_t, int32_t>> Follow(ScriptedApp& app, uint32_t start, uint32_t until, F f) {
        // The time is checked before the step, so the last frame may land past until and is still
        // kept. A second call with the same start carries on the same time scale, and one whose
        // until has already passed returns an empty list.
        std::vector<std::pair<uint32_t, int32_t>> seen;
        while (h.Now() - start < until) {
            app.Step();
            seen.emplace_back(h.Now() - start, f());
        }
        return seen;
    }
    // Takes the first sample at or after t, not the nearest one, so the value can be up to a frame
    // late; the tolerances in the tests allow for that. Past the last sample the last value
    // counts, and an empty list gives 0.
    static int32_t At(const std::vector<std::pair<uint32_t, int32_t>>& seen, uint32_t t) {
        for (const auto& [when, value] : seen)
            if (when >= t) return value;
        return seen.empty() ? 0 : seen.back().second;
    }
};

TEST(SlidingBandsTest, BandsSlideAlongAQuarterSine) {
    // Halfway, at 900 of 1800 ms, the sine of 45 degrees is 0.7071 and 75 * 0.7071 = 53.03.
    // Zooming in, the top band is at -75 + 53.03 = -21.97, cut to -21, and the bottom one at 600 -
    // 53.03 = 546.97, cut to 546. Zooming out gives -53 and 525 + 53 = 578. Times past the end
    // keep the final positions.
    const struct {
        bool zoomIn;
        int32_t elapsed;
        BandPositions at;
    } cases[] = {
        {true, 0, {-75, 600}},   {true, 900, {-21, 546}},  {true, 1800, {0, 525}}, {true, 5000, {0, 525}},
        {false, 0, {0, 525}},    {false, 900, {-53, 578}}, {false, 1800, {-75, 600}},
        {true, -40, {-75, 600}},  // before the start: where the bands begin
    };
    for (const auto& c : cases) {
        const BandPositions at = SlidingBandsAt(c.zoomIn, c.elapsed, 1800);
        EXPECT_EQ(at.top, c.at.top) << c.zoomIn << " " << c.elapsed;
        EXPECT_EQ(at.bottom, c.at.bottom) << c.zoomIn << " " << c.elapsed;
    }
}

TEST_F(DirectorPresentationTest, MusicIsLoweredUnderAVoiceAndRestoredAfterIt) {
    ref_ptr<FakeDevice> device(new FakeDevice);
    device->files = {"voice/a.wav"};
    RunInit([&](ScriptedApp& app) {
        // Ducking depends on this setting; the last part of the test switches it while a voice is
        // speaking.
        ASSERT_EQ(Config()->GetStringData("avg/music_over_voice")->SetString("down"), kGOk);
        GLibScMusicMng* music = scDirector->GetMusicMng();
        const auto ducking = [&] { return music->GetDucking(); };
        // Returns the clock as it stands right after Play, so the sample times count from the
        // start of the voice.
        const auto speak = [&] {
            scDirector->GetVoiceMng()->LoadVoices("a.wav", "", 0);
            scDirector->GetVoiceMng()->Play();
            return h.Now();
        };
        // A fake voice ends only when its flag is cleared. The lengths of 2000 and 400 ms below
        // are simply how long the test waits before calling this on the newest voice.
        const auto silence = [&] { device->made.back()->playing_ = false; };

        // A voice of 2000 ms: down by 1000 over 700 ms, held, up again over 700 ms.
        uint32_t start = speak();
        auto seen = Follow(app, start, 2000, ducking);
        // Half of the 700 ms ramp gives 1000 * 350 / 700 = 500. The ramp moves about 1.43 per ms,
        // so a tolerance of 40 accepts a sample that comes up to 28 ms late.
        EXPECT_NEAR(At(seen, 350), 500, 40);
        // The samples at 650 and 750 enclose the end of the ramp at 700 ms: not finished before
        // it, finished after it.
        EXPECT_LT(At(seen, 650), 1000);
        EXPECT_EQ(At(seen, 750), 1000);
        EXPECT_EQ(At(seen, 1990), 1000);
        silence();
        start = h.Now();
        // The way back is timed from the moment of silence, so the same ramp is expected in
        // reverse from a new zero.
        seen = Follow(app, start, 900, ducking);
        EXPECT_NEAR(At(seen, 350), 500, 40);
        EXPECT_GT(At(seen, 650), 0);
        EXPECT_EQ(At(seen, 800), 0);

        // A voice that ends after 400 ms: the lowering still ends at 1000 first.
        start = speak();
        // At 400 ms the lowering has only reached about 1000 * 400 / 700 = 571. If the end of the
        // voice turned it round at once, the peak would stay near that value.
        seen = Follow(app, start, 400, ducking);
        silence();
        // Uses the same start as the first stretch, so both lists share one time scale and can be
        // joined into a single curve.
        const auto more = Follow(app, start, 1600, ducking);
        seen.insert(seen.end(), more.begin(), more.end());
        // max_element returns the first of equal maxima, so deepest->first is the moment 1000 was
        // first reached, not the end of a plateau.
        const auto deepest = std::max_element(seen.begin(), seen.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_EQ(deepest->second, 1000);
        EXPECT_GE(deepest->first, 700u);
        // The way back begins when the lowering ends at 700 ms, not at the silence at 400 ms. Its
        // middle is therefore at 1050 ms and its end at 1400 ms, which the samples at 1380 and
        // 1500 enclose.
        EXPECT_NEAR(At(seen, 700 + 350), 500, 40);
        EXPECT_GT(At(seen, 1380), 0);
        EXPECT_EQ(At(seen, 1500), 0);

        // The setting switched to "disable" while lowered: back to full over 700 ms, the
        // voice still speaking.
        start = speak();
        // The samples are not needed here; this only runs past the 700 ms ramp so that the music
        // is fully lowered.
        Follow(app, start, 800, ducking);
        EXPECT_EQ(ducking(), 1000);
        ASSERT_EQ(Config()->GetStringData("avg/music_over_voice")->SetString("disable"), kGOk);
        // The voice is not silenced until the end of the test, so a return to 0 within these 800
        // ms can only come from the changed setting.
        start = h.Now();
        seen = Follow(app, start, 800, ducking);
        EXPECT_GT(At(seen, 300), 0);
        EXPECT_LT(At(seen, 300), 1000);
        EXPECT_EQ(At(seen, 780), 0);
        silence();
    }, &kInstancePcmDevice, device.Get());
}

TEST_F(DirectorPresentationTest, PageMusicPlaysChangesVolumeAndStops) {
    ref_ptr<RecordingMusic> music(new RecordingMusic);
    RunInit([&](ScriptedApp& app) {
        // A page names its track by number only. File, loop flag and default start come from this
        // table entry, and the recorded path shows the music/ folder put in front of the file
        // name.
        IGCDBNode* track = player->GetTableCDB()->GetOrCreateNode("music/3");
        ASSERT_EQ(track->GetStringData("filename")->SetString("town.ogg"), kGOk);
        ASSERT_EQ(track->GetLongData("loop")->SetValue(1), kGOk);
        ASSERT_EQ(track->GetLongData("start_pos")->SetValue(1200), kGOk);
        // Number 0 stands for a page without music, and from 0 leaves the start to the table. All
        // pages share the same fade times, so the cases differ only in number, volume and start.
        const auto page = [](int32_t no, int32_t volume, int32_t from) {
            ref_ptr<IGCDBNode> node(new GLibCDBNode);
            EXPECT_EQ(node->GetLongData("music/no")->SetValue(no), kGOk);
            EXPECT_EQ(node->GetLongData("music/volume")->SetValue(volume), kGOk);
            EXPECT_EQ(node->GetLongData("music/from")->SetValue(from), kGOk);
            EXPECT_EQ(node->GetLongData("page_setting/music_fade/fadein_time")->SetValue(500), kGOk);
            EXPECT_EQ(node->GetLongData("page_setting/music_fade/fadeout_time")->SetValue(300), kGOk);
            EXPECT_EQ(node->GetLongData("page_setting/music_fade/volchange_time")->SetValue(1000), kGOk);
            return node;
        };
        GLibScMusicMng* ramp = scDirector->GetMusicMng();
        // again has the same values as louder but is a separate node, so the "untouched" case
        // passes only if the pages are compared by content.
        const ref_ptr<IGCDBNode> silent = page(0, 0, 0), first = page(3, -500, 0), louder = page(3, -100, 0),
                                 again = page(3, -100, 0), fromPos = page(3, -100, 700);

        // A new track: its file with the page's fades, from the table's start, at the page's volume.
        ASSERT_EQ(scDirector->UpdatePageMusic(first.Get(), silent.Get()), kGOk);
        EXPECT_EQ(music->calls, std::vector<std::string>{"play music/town.ogg loop 1 in 500 out 300 from 1200"});
        // The volume is checked after a frame has run, the play call before it.
        app.Step();
        EXPECT_EQ(music->subVolume, -500);
        // The same number with another volume ramps over the change time and plays nothing.
        music->calls.clear();
        // The second argument is the page being left. Moving from -500 to -100 on the same track
        // must ramp without another play.
        ASSERT_EQ(scDirector->UpdatePageMusic(louder.Get(), first.Get()), kGOk);
        EXPECT_TRUE(ramp->IsRamping());
        // Half of the 1000 ms change time has passed, so the volume must lie strictly between the
        // two pages. The next wait brings the total to 1100 ms, past the end of the ramp.
        Wait(app, 500);
        EXPECT_GT(music->subVolume, -500);
        EXPECT_LT(music->subVolume, -100);
        Wait(app, 600);
        EXPECT_EQ(music->subVolume, -100);
        // The same number and volume: untouched.
        ASSERT_EQ(scDirector->UpdatePageMusic(again.Get(), louder.Get()), kGOk);
        EXPECT_FALSE(ramp->IsRamping());
        EXPECT_TRUE(music->calls.empty());
        // A start position of the page's own wins over the table's.
        ASSERT_EQ(scDirector->UpdatePageMusic(fromPos.Get(), silent.Get()), kGOk);
        // Track 3 was already started above, yet it is played again because the page passed as the
        // previous one has no music: the two pages given decide, not what is playing.
        EXPECT_EQ(music->calls, std::vector<std::string>{"play music/town.ogg loop 1 in 500 out 300 from 700"});
        // No music after music stops it with the fade-out; none after none does nothing.
        music->calls.clear();
        ASSERT_EQ(scDirector->UpdatePageMusic(silent.Get(), louder.Get()), kGOk);
        ASSERT_EQ(scDirector->UpdatePageMusic(silent.Get(), silent.Get()), kGOk);
        // One entry for two calls: the step from silent to silent must not add a second stop.
        EXPECT_EQ(music->calls, std::vector<std::string>{"stop 300"});
    }, &kInstanceMusicMng, music.Get());
}

TEST_F(DirectorPresentationTest, HidingTheWindowsFadesThemWaitsForAKeyAndRestoresThem) {
    RunInit([&](ScriptedApp& app) {
        RecordingTextWindow* text = scDirector->text.Get();
        GLibScMenuWindow* menu = scDirector->menu.Get();
        // Hidden beforehand to tell restoring from showing: a version that simply made every
        // window visible at the end would fail the check on the menu.
        menu->SetVisible(false);  // restored as it was
        text->SetAlpha(255);
        const uint32_t start = h.Now();
        std::vector<std::pair<uint32_t, int32_t>> seen;  // -1: hidden, else the alpha
        const brovel_test::FrameLimit limit("the hidden windows never came back on a key");
        // OnWinHide runs its own frames and returns only once the windows are back, so the test
        // cannot step and look in between. The probe hangs in the job tree and samples the window
        // during those frames, and the limit ends a run in which no key gets through.
        ref_ptr<FrameProbe> probe(new FrameProbe(
            limit, [&] { seen.emplace_back(h.Now() - start, text->IsVisible() ? text->GetAlpha() : -1); }));
        ASSERT_EQ(app.GetRootJob()->AddChild(probe.Get(), 0), kGOk);
        // The key that asked for the hiding is still held; only a new press ends it.
        h.Key(win::VK_SPACE, true, start);
        h.Key(win::VK_SPACE, false, start + 200);
        // All key events are set up with their times before the blocking call. Space is released
        // at 200 ms and Return follows at 600 ms, which leaves a hidden stretch for the samples at
        // 250 and 590 ms.
        Click(win::VK_RETURN, start + 600);
        // Posted before the hiding starts, so a request is pending that the call has to clear by
        // the time it returns.
        ASSERT_EQ(player->PostRequest("mute", nullptr), kGOk);
        EXPECT_EQ(scDirector->OnWinHide("win_hide", nullptr, player.Get()), GLIB_SC_SEQ_CONTINUE);
        // The probe's callback refers to local variables of this lambda, so it must leave the job
        // tree before they go out of scope.
        ASSERT_EQ(probe->Detach(), kGOk);
        const uint32_t end = h.Now() - start;

        const auto alphaAt = [&](uint32_t t) { return At(seen, t); };
        // A linear fade would be near 255 * 30 / 100 = 76 here. Only the open range is checked,
        // since the sample may come a frame late.
        EXPECT_GT(alphaAt(70), 0);   // fading out over 100 ms
        EXPECT_LT(alphaAt(70), 255);
        EXPECT_EQ(alphaAt(250), -1);  // hidden while the key is up again
        EXPECT_EQ(alphaAt(590), -1);
        EXPECT_GE(end, 600u + 100u);  // the fade in after the key
        EXPECT_TRUE(text->IsVisible());
        EXPECT_EQ(text->GetAlpha(), 255);
        EXPECT_FALSE(menu->IsVisible());
        // What was asked for meanwhile is dropped.
        EXPECT_EQ(player->GetPendingRequest(), nullptr);
    });
}

TEST_F(DirectorPresentationTest, ARuleTransitionReadsAnAlphaMapFileThroughTheDirector) {
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>), kGOk);
    ref_ptr<IGAlphaMap> written(new GLibAlphaMap);
    ASSERT_EQ(written->Create(4, 2), kGOk);
    // The eight pixels get the values 0, 30, up to 210, all different, so a swapped row or a
    // shifted byte shows in the comparison.
    for (int32_t i = 0; i < 8; ++i) written->GetBits()[i] = uint8_t(i * 30);
    ref_ptr<GLibMemStream> bytes(new GLibMemStream);
    ASSERT_EQ(written->Save(bytes.Get()), kGOk);
    std::string file(bytes->GetSize(), '\0');
    // Reading has to begin at the first byte, not where saving left the position.
    bytes->Seek(0);
    bytes->Read(file.data(), uint32_t(file.size()));
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the director opens it.
    std::ofstream(gameFolder + "/pic/wipe.amap", std::ios::binary) << file;
    // Starts with the letters AMAP but carries no map data, so recognising the beginning is not
    // enough to load it.
    std::ofstream(gameFolder + "/pic/bad.amap", std::ios::binary) << "AMAP and then nothing";
    RunInit([&](ScriptedApp&) {
        DirectorScenePictures pictures(*scDirector);
        const ref_ptr<IGAlphaMap> map = pictures.LoadAlphaMap("pic/wipe.amap");
        ASSERT_TRUE(map);
        EXPECT_EQ(*map->GetSize(), (GSize{4, 2}));
        EXPECT_TRUE(std::equal(map->GetBits(), map->GetBits() + 8, written->GetBits()));
        // A damaged file and a missing one both come back as a null map.
        EXPECT_FALSE(pictures.LoadAlphaMap("pic/bad.amap"));
        EXPECT_FALSE(pictures.LoadAlphaMap("pic/none.amap"));

        SceneFadeChoice choice;
        choice.kind = SceneFadeKind::kRuleCross;
        choice.rulePath = "pic/wipe.amap";
        // The choice carries only the path; the fade gets its map through pictures, the same
        // loader as above.
        const ref_ptr<IGFaderPlugin> fade = MakeSceneFade(choice, pictures);
        auto* cross = dynamic_cast<SfCrossFade*>(fade.Get());
        ASSERT_NE(cross, nullptr);
        // Of the same size as the map, so the fade's rule map can be compared with the written
        // pixels byte for byte.
        const ref_ptr<IGBg> screen = CreateBg(4, 2, 0, 0);
        cross->SetSource(100, screen.Get());
        // Read only after SetSource has given the fade its screen.
        ASSERT_NE(cross->GetRuleMap(), nullptr);
        EXPECT_TRUE(std::equal(cross->GetRuleMap()->GetBits(), cross->GetRuleMap()->GetBits() + 8, written->GetBits()));
    });
}

}  // namespace
}  // namespace director_test
