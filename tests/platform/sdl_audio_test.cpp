#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

std::vector<float> Tone(double seconds) { return std::vector<float>(size_t(seconds * kAudioRate), 0.25f); }

// The device is SDL's dummy driver unless the environment names another.
class SdlAudioTest : public WorldTest {
 protected:
  SdlAudioTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioTest, PlaysLoopsAndStopsThemBySound) {
  SdlAudio audio;
  std::string error;
  ASSERT_TRUE(audio.Open(error)) << error;
  audio.Load(1, Tone(0.5));
  audio.Load(2, Tone(0.5));
  audio.Play(1, 2, true);
  audio.Play(2, 2, true);
  audio.Play(3, 5, false);  // never loaded: nothing happens
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_TRUE(audio.IsPlaying(2));
  EXPECT_FALSE(audio.IsPlaying(3));
  audio.SetGain(1, 0.5, 100);
  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(2));
}

TEST_F(SdlAudioTest, WhenEveryVoiceIsBusyOnlyALowerOrEqualPriorityMakesWay) {
  SdlAudio audio;
  std::string error;
  ASSERT_TRUE(audio.Open(error)) << error;
  for (int s = 0; s < SdlAudio::kVoices; s++) {
    audio.Load(s, Tone(1));
    audio.Play(s, 2, true);
  }
  audio.Load(100, Tone(1));
  audio.Load(101, Tone(1));
  audio.Play(100, 1, false);  // lower than every voice: dropped
  EXPECT_FALSE(audio.IsPlaying(100));
  audio.Play(101, 5, false);  // takes the oldest loop's voice
  EXPECT_TRUE(audio.IsPlaying(101));
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_TRUE(audio.IsPlaying(1));
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameStaysSilentAndSaysWhy) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  Audio* before = w.audio;
  EXPECT_FALSE(InstallSdlAudio(w, audio));
  EXPECT_EQ(w.audio, before);
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0].rfind("Sound: no audio device (", 0), 0u) << log()[0];
  // Playing on without a device is harmless.
  audio.Play(1, 5, false);
  EXPECT_FALSE(audio.IsPlaying(1));
  if (saved.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  }
}

}  // namespace

namespace {

class SdlAudioHeadroomTest : public WorldTest {
 protected:
  SdlAudioHeadroomTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST(SdlAudioLimiter, QuietSamplesPassLoudOnesBendUnderTheCeiling) {
  struct Case {
    double in;
    bool unchanged;
  };
  double last = 0;
  for (const Case& c : std::vector<Case>{{0, true}, {0.3, true}, {SdlAudio::kLimiterKnee, true}, {0.7, false},
                                         {1, false}, {2.8, false}, {8, false}}) {
    const double y = SdlAudio::Limit(c.in);
    if (c.unchanged) {
      EXPECT_EQ(y, c.in);
    } else {
      EXPECT_LT(y, c.in);
    }
    EXPECT_LE(y, SdlAudio::kLimiterCeiling) << c.in;
    EXPECT_GE(y, last) << c.in;  // never folds back
    EXPECT_EQ(SdlAudio::Limit(-c.in), -y);
    last = y;
  }
}

TEST_F(SdlAudioHeadroomTest, EightLoudSoundsAtOnceStayUnderFullScale) {
  SdlAudio audio;
  std::string error;
  ASSERT_TRUE(audio.Open(error)) << error;
  // Eight sounds peaking at -3 dBFS, in phase: their plain sum would be 5.7 times full scale.
  const std::vector<float> loud(size_t(kAudioRate), 0.708f);
  for (int s = 0; s < 8; s++) {
    audio.Load(s, loud);
    audio.Play(s, 2, true);
    audio.SetGain(s, 1, 0);
  }
  for (int waited = 0; waited < 2000 && audio.Peak() < 0.6; waited += 10) SDL_Delay(10);
  audio.StopAll();
  EXPECT_GT(audio.Peak(), 0.6);  // the mix reached the limiter
  EXPECT_LT(audio.Peak(), SdlAudio::kLimiterCeiling);
}

}  // namespace
