#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
