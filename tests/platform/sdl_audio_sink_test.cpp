// The SDL audio device on ALSA. On a machine without a sound card the look-up for an output
// fails; the player plays silently and its terminal hears nothing of the search (the sound
// device notes the missing output in the system log).
#include "platform/audio_sdl_sink.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/scoped_env.h"

namespace {

TEST(SdlAudioSink, LookingForAnAlsaOutputLeavesStandardErrorQuiet) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    platform::SdlAudioSink sink;
    testing::internal::CaptureStderr();
    const bool started =
        sink.Start([](int16_t* out, uint32_t frames) { std::fill_n(out, frames * platform::kAudioChannels, 0); });
    sink.Stop();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << (started ? "with" : "without") << " a sound device";
}

}  // namespace
