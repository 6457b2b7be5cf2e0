#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"

class World;

// Sound through SDL2_mixer: one chunk per sound, a fixed set of voices (mixer channels), and per-sound
// gain ramps applied sample by sample in each voice's effect, so fades are smooth and clicks do not
// happen when a gain changes.
//
// Samples are kept mono, 16-bit, and widened to the device's two channels in each voice's effect: the
// chunk the mixer plays is silence of the sound's stereo length (pages of zeros that take no memory),
// so it keeps the mixer's timing, looping and voice bookkeeping, and the effect writes the sound into
// it as it goes. A streamed sound (the music) is not kept at all: each voice playing it has a reader
// of its own that the effect reads from, the mixer's loop and the stream going round at one length.
//
// Headroom: every voice is mixed at kMasterGain, and the summed output goes through a soft limiter that
// leaves it untouched up to kLimiterKnee of full scale and bends it smoothly toward kLimiterCeiling above,
// so no number of loud sounds at once reaches full scale.
class SdlAudio final : public Audio {
 public:
  static constexpr int kVoices = 32;
  static constexpr double kMasterGain = 0.5;        // -6 dB on every voice before the sum
  static constexpr double kLimiterKnee = 0.6;       // of full scale
  static constexpr double kLimiterCeiling = 0.891;  // -1 dBFS
  // The limiter on one sample, full scale 1.
  static double Limit(double x);
  // The largest sample of the output so far, full scale 1.
  double Peak() const;

  SdlAudio() = default;
  ~SdlAudio() override { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device at kAudioRate, 16-bit stereo. False, with SDL's reason, when none opens.
  bool Open(std::string& error);
  void Close();
  bool isOpen() const { return open_; }

  void Load(int sound, std::vector<int16_t> samples) override;
  void LoadStream(int sound, std::shared_ptr<const SoundStream> stream) override;
  void Play(int sound, int priority, bool loop) override;
  void SetGain(int sound, double gain, double fadeMs) override;
  void Stop(int sound) override;
  bool IsPlaying(int sound) const override;
  void StopAll() override;

 private:
  // What the mixer plays in a sound's place: its stereo length of silence.
  class Silence {
   public:
    explicit Silence(size_t bytes);
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    Uint8* data() const { return data_; }

   private:
    Uint8* data_ = nullptr;
    size_t bytes_ = 0;
    bool mapped_ = false;
  };
  struct Chunk {
    std::vector<int16_t> pcm;  // mono
    std::shared_ptr<const SoundStream> stream;  // instead of pcm
    std::unique_ptr<Silence> silence;
    Mix_Chunk chunk{};
  };
  // A gain moving linearly from `from` to `to` over `length` frames from frame `start`.
  struct Ramp {
    double from = 1, to = 1;
    uint64_t start = 0, length = 0;
    double At(uint64_t frame) const {
      if (frame >= start + length) return to;
      if (frame <= start) return from;
      return from + (to - from) * double(frame - start) / double(length);
    }
  };
  struct Voice {
    int sound = -1;
    int priority = 0;
    uint64_t order = 0;   // when it was started, for choosing the oldest
    uint64_t mixedAt = UINT64_MAX;  // the buffer its effect last ran in
    uint64_t offset = 0;  // frames of that buffer it has had
    const std::vector<int16_t>* pcm = nullptr;  // the sound's samples, while it plays
    size_t at = 0;  // the next of them to play
    std::unique_ptr<SoundStream::Reader> reader;  // instead of pcm, for a streamed sound
  };

  static void Effect(int channel, void* stream, int len, void* self);
  static void PostMix(void* self, Uint8* stream, int len);
  int PickVoice(int priority) const;
  // Puts the chunk in the sound's place: its silence is `frames` long, in both channels.
  void Place(int sound, std::unique_ptr<Chunk> c, size_t frames);

  std::map<int, std::unique_ptr<Chunk>> chunks_;
  // Shared with the audio thread; the game thread never calls SDL while holding the lock.
  mutable std::mutex mutex_;
  std::map<int, Ramp> gains_;
  std::vector<Voice> voices_;
  uint64_t clock_ = 0;  // frames mixed so far
  double peak_ = 0;     // of the limited output
  uint64_t started_ = 0;
  bool open_ = false;
};

// Opens the device and makes it the world's audio. When none opens the world stays silent, the log says
// why, and the answer is false: the game never stops for want of sound.
bool InstallSdlAudio(World& w, SdlAudio& audio);
