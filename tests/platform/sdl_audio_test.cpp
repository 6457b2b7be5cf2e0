#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "support/world_fixture.h"

namespace {

std::vector<int16_t> Tone(double seconds) { return std::vector<int16_t>(size_t(seconds * kAudioRate), 8192); }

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

// SDL's disk driver writes what the device plays to a file, here about 20 times faster than it would be
// heard.
class SdlAudioOutputTest : public WorldTest {
 protected:
  SdlAudioOutputTest() : path_(DataFile("output.raw")) {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? old : "", old != nullptr});
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a buffer
  }
  ~SdlAudioOutputTest() override {
    for (const Saved& s : saved_) s.was ? setenv(s.name, s.value.c_str(), 1) : unsetenv(s.name);
  }
  // The device's output, interleaved stereo; read once the device is closed.
  std::vector<int16_t> Output() const {
    std::ifstream in(path_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / sizeof(int16_t));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(int16_t));
    return out;
  }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool was;
  };
  std::string path_;
  std::vector<Saved> saved_;
};

// A sound read a piece at a time from samples it holds, as the music's stream is.
class PieceStream final : public SoundStream {
 public:
  explicit PieceStream(std::vector<int16_t> samples) : samples_(std::move(samples)) {}
  size_t length() const override { return samples_.size(); }
  std::unique_ptr<Reader> Open() const override { return std::make_unique<PieceReader>(samples_); }

 private:
  class PieceReader final : public Reader {
   public:
    explicit PieceReader(const std::vector<int16_t>& s) : s_(s) {}
    void Read(int16_t* out, size_t n) override {
      for (size_t i = 0; i < n; i++, at_ = (at_ + 1) % s_.size()) out[i] = s_[at_];
    }

   private:
    const std::vector<int16_t>& s_;
    size_t at_ = 0;
  };
  std::vector<int16_t> samples_;
};

TEST_F(SdlAudioOutputTest, EachSoundIsHeardSampleForSampleInBothChannelsAndLoopsWithoutASeam) {
  struct Case {
    const char* what;
    size_t frames;
    bool loop;
    bool streamed;
  };
  for (const Case& c : std::vector<Case>{{"a loop shorter than the device's buffer", 300, true, false},
                                         {"a loop of several buffers", 2500, true, false},
                                         {"a one-shot", 3000, false, false},
                                         {"a streamed loop shorter than the device's buffer", 300, true, true},
                                         {"a streamed loop of several buffers", 2500, true, true},
                                         {"a streamed one-shot", 3000, false, true}}) {
    SCOPED_TRACE(c.what);
    // Every sample different and none zero, so the output shows where in the sound it is.
    std::vector<int16_t> samples(c.frames);
    for (size_t i = 0; i < c.frames; i++) samples[i] = int16_t(1000 + 5 * i);
    {
      SdlAudio audio;
      std::string error;
      ASSERT_TRUE(audio.Open(error)) << error;
      if (c.streamed) {
        audio.LoadStream(1, std::make_shared<PieceStream>(samples));
      } else {
        audio.Load(1, samples);
      }
      audio.Play(1, 2, c.loop);
      audio.SetGain(1, 1, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // What one sample of the sound becomes: its voice's gain, then the limiter over the mix.
    auto heard = [&](size_t i) {
      const auto voice = int16_t(samples[i] * SdlAudio::kMasterGain);
      return int16_t(std::lround(SdlAudio::Limit(voice / 32768.0) * 32767));
    };
    std::vector<int16_t> out = Output();
    // A loop plays until the device closes, and its last buffer may be written after the voice was
    // stopped: silence at the very end is the close, not a seam.
    if (c.loop)
      while (out.size() >= 2 && out[out.size() - 1] == 0 && out[out.size() - 2] == 0) out.resize(out.size() - 2);
    size_t f = 0;
    while (f + 1 < out.size() && out[f] == 0) f += 2;
    ASSERT_LT(f + 1, out.size()) << "nothing was heard";
    // The gain may have come up a buffer after the voice started: find where in the sound that was.
    size_t at = 0;
    while (at < c.frames && heard(at) != out[f]) at++;
    ASSERT_LT(at, c.frames) << "the first sample heard is none of the sound's: " << out[f];
    size_t checked = 0;
    for (; f + 1 < out.size() && (c.loop || at < c.frames); f += 2, at++, checked++) {
      if (at == c.frames) at = 0;
      ASSERT_EQ(out[f], heard(at)) << "frame " << checked << " of the sound heard";
      ASSERT_EQ(out[f + 1], out[f]) << "frame " << checked << " of the sound heard";
    }
    if (c.loop) {
      EXPECT_GT(checked, 4 * c.frames) << "the loop came round too few times to tell";
    } else {
      for (; f < out.size(); f++) ASSERT_EQ(out[f], 0) << "after the one-shot ended";
    }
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
  const std::vector<int16_t> loud(size_t(kAudioRate), 23199);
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
