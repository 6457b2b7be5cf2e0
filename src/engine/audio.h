#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

// The sound device the game plays through. Sounds are numbered; each is one mono 16-bit PCM buffer at
// kAudioRate, loaded once at start. Gain belongs to a sound, not to one playing copy: a change applies
// to every playing copy of that sound. The mixer builds on this; the silent backend stands in when no
// device opens, so the game never stops for want of sound.
inline constexpr int kAudioRate = 44100;

// A sound too long to keep whole (the music): its samples are made as they are read, each reader
// from the sound's start on, going round to the start again past the end. Read in pieces of any
// size, they are the same samples as the whole sound made at once.
class SoundStream {
 public:
  class Reader {
   public:
    virtual ~Reader() = default;
    // The next `n` samples, mono, full scale 32767.
    virtual void Read(int16_t* out, size_t n) = 0;
  };
  virtual ~SoundStream() = default;
  // Samples in one pass through the sound.
  virtual size_t length() const = 0;
  virtual std::unique_ptr<Reader> Open() const = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Samples at full scale 32767, mono, kAudioRate per second; the backend keeps them as they are. A
  // second load of a sound replaces it.
  virtual void Load(int sound, std::vector<int16_t> samples) = 0;
  // A sound made as it plays. A backend that keeps its sounds whole reads it whole, once, and loads that.
  virtual void LoadStream(int sound, std::shared_ptr<const SoundStream> stream) {
    std::vector<int16_t> samples(stream->length());
    stream->Open()->Read(samples.data(), samples.size());
    Load(sound, std::move(samples));
  }
  // Starts a copy of the sound, once or looped. The sound starts from silence: its gain drops to 0 at
  // once and the caller raises it with SetGain. When every voice is busy, a copy of lower or equal
  // priority (the oldest first) makes way; when none is that low, the new copy is dropped.
  virtual void Play(int sound, int priority, bool loop) = 0;
  // Moves the sound's gain to `gain` over `fadeMs` milliseconds (0: at once).
  virtual void SetGain(int sound, double gain, double fadeMs) = 0;
  virtual void Stop(int sound) = 0;
  virtual bool IsPlaying(int sound) const = 0;
  virtual void StopAll() = 0;
};

// No device: nothing is heard. Loops count as playing until they are stopped, so the game's "is the
// music playing" questions get the same answers as with a device; a one-shot ends at once.
class SilentAudio final : public Audio {
 public:
  void Load(int, std::vector<int16_t>) override {}
  void LoadStream(int, std::shared_ptr<const SoundStream>) override {}
  void Play(int sound, int, bool loop) override {
    if (loop) loops_.insert(sound);
  }
  void SetGain(int, double, double) override {}
  void Stop(int sound) override { loops_.erase(sound); }
  bool IsPlaying(int sound) const override { return loops_.count(sound) > 0; }
  void StopAll() override { loops_.clear(); }

 private:
  std::set<int> loops_;
};
