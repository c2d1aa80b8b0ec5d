/*
 * Drives the sound effect and the automatic mute against a recording sound service, which keeps
 * every sound by handle together with the volumes written to it. Both effects are built from
 * continual nodes on the page, bound, set up and attached to the host's sprite; the frames then
 * advance their fades. The mute finds its sound through the target id "bell", so the two meet only
 * in the page data and the sound service. A page change is played by raising the node's lifetime
 * and calling Setup again, the end of an effect by Setup with a null node.
 */
#include "director/effects/effect_se.h"
#include "director/effects/se_auto_fader.h"
#include "director/director/sc_text_literals.h"
#include "effect_fixture.h"
#include "scenario/cdb_read.h"

namespace {

using director_test::EffectFixture;
using director_test::EffectNode;

class SoundEffectTest : public EffectFixture {
protected:
    // A sound effect for a continual node "id", set up and attached as the director does.
    ref_ptr<Effect_Se> StartSe(const std::string& command, const std::map<std::string, std::string>& params) {
        // Each call uses the id "bell", which is the node StartMute aims at and the place where
        // the effect leaves its ctrl_id.
        IGCDBNode* node = AddContinual("bell", command, params, 0);
        ref_ptr<Effect_Se> effect(new Effect_Se);
        EXPECT_EQ(effect->Bind(command.c_str(), &host), kGOk);
        EXPECT_EQ(effect->Setup(node, Page()), kGOk);
        EXPECT_EQ(host.sprite->AddChild(effect.Get(), 0), kGOk);
        return effect;
    }
    ref_ptr<SEAutoFader> StartMute(const std::string& speakers) {
        // The speakers go on the page before Setup runs, so the fader sees them from its first
        // page on.
        EXPECT_EQ(Page()->GetStringData("text/true_name")->SetString(speakers.c_str()), kGOk);
        IGCDBNode* node = AddContinual("mute", "se_auto_mute", {{"target_id", "bell"}, {"true_name", "aya"}}, 0);
        ref_ptr<SEAutoFader> fader(new SEAutoFader);
        EXPECT_EQ(fader->Bind("se_auto_mute", &host), kGOk);
        EXPECT_EQ(fader->Setup(node, Page()), kGOk);
        EXPECT_EQ(host.sprite->AddChild(fader.Get(), 0), kGOk);
        return fader;
    }
    // The next page: the same continual nodes one page older, with these speakers.
    void NextPage(SEAutoFader& fader, const std::string& speakers) {
        ASSERT_EQ(Page()->GetStringData("text/true_name")->SetString(speakers.c_str()), kGOk);
        IGCDBNode* node = Page()->GetNode("effect/continual/mute");
        ASSERT_EQ(node->GetLongData("sys/lifetime")->SetValue(1), kGOk);
        ASSERT_EQ(fader.Setup(node, Page()), kGOk);
    }
    std::vector<int32_t>& Volumes(int32_t handle = 1) { return se->sounds[handle].volumes; }
};

TEST_F(SoundEffectTest, StartsSilentAndFadesInToItsVolume) {
    ref_ptr<Effect_Se> effect = StartSe("se", {{"file", "bell.ogg"}, {"vol", "-1000"}, {"fadein", "1000"}});
    Frame();
    ASSERT_EQ(se->sounds.size(), 1u);
    EXPECT_EQ(se->sounds[1].path, "se/bell.ogg");
    EXPECT_FALSE(se->sounds[1].loop);
    EXPECT_EQ(Volumes().front(), -7000);
    EXPECT_EQ(Page()->GetLongData("effect/continual/bell/usr/ctrl_id")->GetValue(), 1);
    // The way from -7000 to -1000 is 6000 long, and 1 - cos(45°) = 0.2929 of it is 1757, which
    // gives about -5243.
    Frame(500);
    // Half-way the 1 − cos curve has covered 29 percent of the way.
    EXPECT_NEAR(se->Volume(1), -5242, 1);
    Frame(500);
    EXPECT_EQ(se->Volume(1), -1000);
    EXPECT_EQ(effect->GetState(), Effect_Se::kPlaying);
}

TEST_F(SoundEffectTest, FadeInOfZeroJumpsToTheVolumeInTheNextFrame) {
    // The returned reference is dropped at once; the effect goes on running as a child of the
    // sprite.
    StartSe("se", {{"file", "bell.ogg"}, {"vol", "-300"}, {"fadein", "0"}});
    Frame();
    Frame();
    EXPECT_EQ(Volumes(), (std::vector<int32_t>{-7000, -300}));
}

TEST_F(SoundEffectTest, StopFadesOutFromTheVolumeReachedThenStopsAndLeaves) {
    ref_ptr<Effect_Se> effect = StartSe("se_loop", {{"file", "rain.ogg"}, {"vol", "0"}, {"fadeout", "1500"}});
    Frame();
    Frame();
    ASSERT_EQ(se->Volume(1), 0);
    // A null node only asks for the end. The effect needs one frame to notice it and another to
    // start the fade, so the 1500 ms count from the second frame below.
    ASSERT_EQ(effect->Setup(nullptr, Page()), kGOk);
    Frame();  // stop seen
    Frame();  // fade-out starts
    // Half of the fade-out: 0.2929 of the 7000 down from 0 is 2050. The next step of 751 ms brings
    // the total to 1501, just past the end.
    Frame(750);
    EXPECT_NEAR(se->Volume(1), -2050, 1);
    EXPECT_TRUE(se->IsPlaying(1));
    Frame(751);
    EXPECT_EQ(se->Volume(1), -7000);
    Frame();
    EXPECT_FALSE(effect->HasParent());
    EXPECT_FALSE(se->IsPlaying(1)) << "leaving stops the sound";
}

TEST_F(SoundEffectTest, ASoundThatCannotPlayWaitsIdleAndALoopIsTriedAgainOnTheNextPage) {
    for (const char* file : {"missing.ogg", "../outside.ogg"}) {
        SCOPED_TRACE(file);
        se->missing = {"se/missing.ogg"};
        // The first round leaves a sound behind, which would spoil the check for an empty list in
        // the second.
        se->sounds.clear();
        ref_ptr<Effect_Se> effect = StartSe("se_loop", {{"file", file}});
        Frame();
        Frame();
        EXPECT_TRUE(effect->HasParent());
        EXPECT_EQ(effect->GetState(), Effect_Se::kIdle);
        EXPECT_TRUE(se->sounds.empty());
        EXPECT_EQ(FindCDBLong(Page(), "effect/continual/bell/usr/ctrl_id"), -1);
        // The next page continues the loop: it is tried again, and plays once it can.
        se->missing.clear();
        IGCDBNode* node = Page()->GetNode("effect/continual/bell");
        ASSERT_EQ(node->GetLongData("sys/lifetime")->SetValue(1), kGOk);
        ASSERT_EQ(effect->Setup(node, Page()), kGOk);
        Frame();
        // Clearing the missing list helps only the first file. The path that climbs out with ".."
        // starts no sound on the retry either.
        EXPECT_EQ(se->sounds.size(), std::string(file) == "missing.ogg" ? 1u : 0u);
        // The end of the continual effect takes it away.
        ASSERT_EQ(effect->Setup(nullptr, Page()), kGOk);
        // Enough frames for both outcomes: the loop that now plays has to notice the stop, fade
        // and leave, while the other has no sound to fade.
        for (int i = 0; i < 4; ++i) Frame(1000);
        EXPECT_FALSE(effect->HasParent());
    }
}

TEST_F(SoundEffectTest, AContinuedLoopStartsOnceAndAgainAfterItsSoundStopped) {
    ref_ptr<Effect_Se> effect = StartSe("se_loop", {{"file", "rain.ogg"}});
    Frame();
    Frame();
    IGCDBNode* node = Page()->GetNode("effect/continual/bell");
    ASSERT_EQ(node->GetLongData("sys/lifetime")->SetValue(1), kGOk);
    ASSERT_EQ(effect->Setup(node, Page()), kGOk);
    Frame();
    EXPECT_EQ(se->sounds.size(), 1u);
    se->sounds[1].playing = false;  // as after loading a save
    // The same Setup as before, but the sound is no longer playing, so this time a second one is
    // started and gets handle 2.
    ASSERT_EQ(effect->Setup(node, Page()), kGOk);
    Frame();
    EXPECT_EQ(se->sounds.size(), 2u);
    EXPECT_TRUE(se->sounds[2].loop);
}

TEST_F(SoundEffectTest, AutoMuteFollowsTheSpeakerAndRestoresTheLoopsOwnVolume) {
    StartSe("se_loop", {{"file", "rain.ogg"}, {"vol", "-2000"}});
    Frame();
    Frame();
    ASSERT_EQ(se->Volume(1), -2000);
    // Several speakers share one string, joined by kAt. It is enough that "aya" is one of them for
    // the mute to act.
    const std::string both = "ken" + std::string(sc_text::kAt) + "aya";
    ref_ptr<SEAutoFader> fader = StartMute(both);
    EXPECT_EQ(fader->GetStartVolume(), -2000);
    Frame();
    // This ease is symmetric, (1 - cos(180° * t)) / 2, unlike the curve of the sound's own fade:
    // half the time is half the way, from -2000 to -7000 by way of -4500.
    Frame(500);
    EXPECT_NEAR(se->Volume(1), -4500, 1);  // half-way on the cosine ease
    Frame(501);
    EXPECT_EQ(se->Volume(1), -7000);

    NextPage(*fader, "aya");
    const size_t before = Volumes().size();
    // One volume is written in this frame and it equals the last. A ramp begun anew from the start
    // volume would show here as a value above -7000.
    Frame(100);
    EXPECT_EQ(Volumes().size(), before + 1);
    EXPECT_EQ(se->Volume(1), -7000) << "still the same speaker: no new ramp";

    NextPage(*fader, "ken");
    Frame();
    Frame(500);
    EXPECT_NEAR(se->Volume(1), -4500, 1);
    Frame(501);
    EXPECT_EQ(se->Volume(1), -2000) << "back to the loop's volume, not to full volume";
}

TEST_F(SoundEffectTest, AutoMuteLeavesASilentTargetAloneAndRestoresWhenDropped) {
    ref_ptr<SEAutoFader> idle = StartMute("aya");
    // No sound exists yet for the target, so the fader must run without starting one.
    Frame();
    Frame(500);
    EXPECT_TRUE(se->sounds.empty());
    ASSERT_EQ(idle->Setup(nullptr, Page()), kGOk);
    Frame();

    StartSe("se_loop", {{"file", "rain.ogg"}, {"vol", "-1500"}});
    Frame();
    Frame();
    ref_ptr<SEAutoFader> fader = StartMute("aya");
    Frame();
    Frame(300);
    // Makes sure the ramp has really lowered the volume; otherwise the last check would pass
    // without any restoring.
    ASSERT_LT(se->Volume(1), -1500);
    ASSERT_EQ(fader->Setup(nullptr, Page()), kGOk);
    // With the test's own reference gone, nothing here keeps the fader alive past its removal. The
    // volume is back after a single frame, with no ramp upwards.
    fader.Release();
    Frame();
    EXPECT_EQ(se->Volume(1), -1500);
}

}  // namespace
