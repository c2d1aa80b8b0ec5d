/*
 * Checks the voice and music managers of a scenario without real audio. The voice tests pass lists
 * of file names to GLibScVoiceMng and look at what a fake device was asked to open and at which
 * volume, with settings taken from two data trees owned by the test's player. The music tests hang
 * GLibScMusicMng into the scene so that frames advance its ramps. They read the outcome as the
 * music manager's sub volume, which stays apart from the user's volume.
 */
#include <map>
#include <set>

#include "director/sound/glib_sc_music_mng.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "director_fixture.h"
#include "runtime/sound/glib_music_mng.h"
#include "runtime/sound/glib_null_pcm.h"
#include "runtime/sound/ig_pcm_device.h"
#include "scenario/glib_scenario.h"
#include "tests/director/fake_voice_device.h"

namespace {

using director_test::DirectorFixture;
using director_test::FakeDevice;
using director_test::Sjis;

// A player whose trees are the test's.
class TreePlayer : public GLibScenario {
public:
    IGCDBNode* GetLocalCDB() override { return local.Get(); }
    IGCDBNode* GetGlobalCDB() override { return global.Get(); }
    ref_ptr<IGCDBNode> local{new GLibCDBNode};
    ref_ptr<IGCDBNode> global{new GLibCDBNode};
};

class ScVoiceTest : public DirectorFixture {
protected:
    ScVoiceTest() {
        // The members, voices among them, are already built when this body runs, so the device has
        // to be in place before the first LoadVoices rather than before the manager's
        // construction.
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstancePcmDevice, device.Get()), kGOk);
        // c.wav has the variant cb.wav beside it, while a.wav has none; the name substitution test
        // depends on both.
        device->files = {"voice/a.wav", "voice/b.wav", "voice/cb.wav", "voice/c.wav"};
    }
    void SetStep(const std::string& path, int32_t step) {
        ASSERT_EQ(player->global->GetLongData(Sjis(path).c_str())->SetValue(step), kGOk);
    }
    // The opened voices' paths and volumes.
    std::map<std::string, int32_t> Loaded() {
        std::map<std::string, int32_t> loaded;
        for (const auto& voice : device->made) {
            // Voices that got no path are left out. The map is keyed by path, so two voices of one
            // file would show as a single entry.
            if (!voice->path_.empty()) loaded[voice->path_] = voice->volume_;
        }
        return loaded;
    }

    ref_ptr<FakeDevice> device{new FakeDevice};
    ref_ptr<TreePlayer> player{new TreePlayer};
    ref_ptr<GLibScVoiceMng> voices{new GLibScVoiceMng(player.Get())};
};

TEST(ScVoiceSplit, ElementsAtFullWidthAtSigns) {
    // A sign at the end adds no empty element, but one at the start does, and an empty text still
    // gives one empty element.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {""}},
        {"a.wav", {"a.wav"}},
        {"a＠b", {"a", "b"}},
        {"a＠", {"a"}},
        {"＠b", {"", "b"}},
        {"表＠", {Sjis("表")}},  // a trail byte 0x5C is no separator and no escape
    };
    for (const auto& [text, elements] : cases)
        EXPECT_EQ(GLibScVoiceMng::SplitAtSigns(Sjis(text).c_str()), elements) << text;
}

TEST(ScVoiceAttenuate, HalfwayToSilenceAtTheLowestStep) {
    // Step -10 goes half of the way that is left to -10000: from -2000 there are 8000 to go, which
    // gives -6000. The steps are not even, as -1 takes off only 50 where a tenth of the full 5000
    // would be 500.
    const int32_t cases[][3] = {{-2000, 0, -2000}, {0, -10, -5000}, {-2000, -10, -6000}, {0, -1, -50}, {-10000, -5, -10000}};
    for (const auto& c : cases) EXPECT_EQ(GLibScVoiceMng::Attenuate(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST_F(ScVoiceTest, VolumesFromPageUserAndSpeaker) {
    struct Case {
        int32_t page, voiceStep, speakerStep, othersStep;
        int32_t first, second;
    };
    // A speaker step of 99 means that no setting is written. Steps outside -10 to 0 are held at
    // the nearer end: 3 acts as 0 and -15 as -10. In the last case the speaker has no entry, so
    // the step for others applies to the first voice, but not to the second, which has no speaker
    // at all.
    for (const Case& c : {Case{-2000, 0, 99, 0, -2000, -2000}, Case{0, -10, 99, 0, -5000, -5000},
                          Case{0, 3, -10, 0, -5000, 0}, Case{0, -15, 0, 0, -5000, -5000},
                          Case{0, 0, 99, -10, -5000, 0}}) {
        // The first case has no settings to clear, and removing a missing node fails.
        (void)player->global->RemoveNode("config");  // best-effort
        SetStep("config/volume/voice", c.voiceStep);
        SetStep("config/volume/name/その他", c.othersStep);
        if (c.speakerStep != 99) SetStep("config/volume/name/花子", c.speakerStep);
        // Forgets the voices of the case before, so that Loaded shows only this one's.
        device->made.clear();
        // Two files and one speaker: the second voice has no speaker of its own.
        voices->LoadVoices("a.wav\x81\x97" "b.wav", Sjis("花子").c_str(), c.page);
        EXPECT_EQ(Loaded(), (std::map<std::string, int32_t>{{"voice/a.wav", c.first}, {"voice/b.wav", c.second}}))
            << c.page << " " << c.voiceStep << " " << c.speakerStep;
    }
}

TEST_F(ScVoiceTest, NameSubstitutionPrefersTheVariantRecording) {
    for (int32_t enable : {0, 1}) {
        ASSERT_EQ(player->local->GetLongData("namemod/enable")->SetValue(enable), kGOk);
        device->made.clear();
        voices->LoadVoices("c.wav\x81\x97" "a.wav", "", 0);
        const auto loaded = Loaded();
        // With the substitution on, a "b" before the extension names the variant, so c.wav becomes
        // cb.wav when the device has it.
        EXPECT_EQ(loaded.count(enable ? "voice/cb.wav" : "voice/c.wav"), 1u) << enable;
        EXPECT_EQ(loaded.count("voice/a.wav"), 1u) << enable;  // no variant: the file itself
        EXPECT_EQ(voices->GetVoiceCount(), 2u);
    }
}

TEST_F(ScVoiceTest, MissingAndEscapingFilesAreSkipped) {
    // Both files exist on the device, so their absence from the result shows that the path was
    // refused and not merely that opening failed.
    device->files.insert("secret.wav");
    device->files.insert("/secret.wav");
    voices->LoadVoices("missing.wav\x81\x97../secret.wav\x81\x97/secret.wav\x81\x97\\secret.wav\x81\x97" "a.wav", "", 0);
    EXPECT_EQ(voices->GetVoiceCount(), 1u);
    EXPECT_EQ(Loaded(), (std::map<std::string, int32_t>{{"voice/a.wav", 0}}));
}

TEST_F(ScVoiceTest, PlaysTogetherAndStopsWithAFade) {
    voices->LoadVoices("a.wav\x81\x97" "b.wav", "", 0);
    EXPECT_FALSE(voices->IsPlaying());
    voices->Play();
    EXPECT_TRUE(voices->IsPlaying());
    // The manager drops its voices at once, without waiting for the 300 to pass. The test still
    // holds them through the device's list and can ask each whether it plays.
    voices->Stop(300);
    EXPECT_FALSE(voices->IsPlaying());
    EXPECT_EQ(voices->GetVoiceCount(), 0u);
    for (const auto& voice : device->made) EXPECT_FALSE(voice->playing_);
}

class ScMusicTest : public DirectorFixture {
protected:
    ScMusicTest() {
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceMusicMng, music.Get()), kGOk);
        // The ramp moves only with the frames it receives, so it must be part of the scene tree
        // before a test begins.
        EXPECT_EQ(root->AddChild(ramp.Get(), 0), kGOk);
        Frame();
    }
    ref_ptr<GLibMusicMng> music{new GLibMusicMng};
    ref_ptr<GLibScMusicMng> ramp{new GLibScMusicMng};
};

TEST_F(ScMusicTest, RampsLinearlyAndReturnsToIdleAfterItsTime) {
    ramp->RampVolume(-1000, 0, 500);
    // The first numbers are frame lengths, not times since the start: the elapsed times are 0,
    // 100, 350 and 500. After 350 of 500 the volume is -1000 + 1000 * 350 / 500 = -300. At exactly
    // 500 the target is reached but the ramp still counts as running; the next frame ends it.
    const std::pair<uint32_t, int32_t> steps[] = {{0, -1000}, {100, -800}, {250, -300}, {150, 0}};
    for (const auto& [ms, volume] : steps) {
        Frame(ms);
        EXPECT_NEAR(music->GetSubVolume(), volume, 1) << ms;
        EXPECT_TRUE(ramp->IsRamping());
    }
    Frame(1);
    EXPECT_FALSE(ramp->IsRamping());
    EXPECT_EQ(music->GetSubVolume(), 0);
}

TEST_F(ScMusicTest, FinishRampSetsTheLastTarget) {
    // With no ramp started yet, the last target is 0.
    ramp->FinishRamp();
    EXPECT_EQ(music->GetSubVolume(), 0);
    ramp->RampVolume(0, -3000, 1000);
    Frame(100);
    // After 100 of 1000 the ramp stands near -300; finishing jumps straight to -3000.
    ramp->FinishRamp();
    EXPECT_FALSE(ramp->IsRamping());
    EXPECT_EQ(music->GetSubVolume(), -3000);
    // A ramp of no time reaches its target in the next frame.
    ramp->RampVolume(-700, -700, 0);
    Frame();
    EXPECT_EQ(music->GetSubVolume(), -700);
}

TEST_F(ScMusicTest, DuckingLowersThePageVolumeWithoutTouchingTheUsersVolume) {
    ASSERT_EQ(music->SetVolume(-500), kGOk);
    ramp->RampVolume(-1000, -2000, 1000);
    ramp->SetDucking(1000);
    Frame(500);
    // Halfway from -1000 to -2000 the page's volume is -1500, and the ducking takes another 1000
    // off the sum without changing the ramp.
    EXPECT_NEAR(music->GetSubVolume(), -1500 - 1000, 1);
    ramp->FinishRamp();
    EXPECT_EQ(music->GetSubVolume(), -3000);
    // Never below silence, and back to the page's volume when the voice is over.
    ramp->SetDucking(9000);
    // -2000 - 9000 would be -11000 and is held at -10000. The page's own -2000 is kept aside, so
    // it comes back whole when the ducking returns to 0.
    EXPECT_EQ(music->GetSubVolume(), -10000);
    ramp->SetDucking(0);
    EXPECT_EQ(music->GetSubVolume(), -2000);
    EXPECT_EQ(music->GetVolume(), -500);
}

}  // namespace
