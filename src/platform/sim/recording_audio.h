#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio.h"

// Plays nothing and records every call with the frame it came in, so tests can read what was played
// and how each sound's gain moved. It answers "is playing" from what it recorded: a loop plays until it
// is stopped, a one-shot for the length of its loaded samples.
class RecordingAudio final : public Audio {
 public:
  enum class Op { Play, Gain, Stop, StopAll };
  struct Call {
    Op op;
    uint64_t frame;  // world().frame when the call came
    int sound = -1;
    double gain = 0;
    double fadeMs = 0;
    int priority = 0;
    bool loop = false;
  };

  void Load(int sound, std::vector<int16_t> samples) override;
  void Play(int sound, int priority, bool loop) override;
  void SetGain(int sound, double gain, double fadeMs) override;
  void Stop(int sound) override;
  bool IsPlaying(int sound) const override;
  void StopAll() override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(int sound) const;
  // The frames in which the sound was started.
  std::vector<uint64_t> Starts(int sound) const;
  // The sound's gain `ms` milliseconds after the start of frame 0 (a frame lasts 1000/60 ms), from the
  // recorded ramps. 1 before the sound was ever touched.
  double GainAt(int sound, double ms) const;
  void Clear() { calls_.clear(); }

  static double FrameMs(uint64_t frame) { return double(frame) * 1000.0 / 60.0; }

 private:
  std::vector<Call> calls_;
  std::map<int, double> lengthMs_;
};
