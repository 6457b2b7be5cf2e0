/*
 * Appends each playback call to one list, stamped with the world's frame, and answers questions by
 * replaying that list from the start. Clearing the list therefore also forgets what is playing and
 * every gain, while the loaded lengths stay.
 */
#include "platform/sim/recording_audio.h"

#include <algorithm>

#include "engine/world.h"

void RecordingAudio::Load(int sound, std::vector<int16_t> samples) {
  lengthMs_[sound] = double(samples.size()) * 1000.0 / kAudioRate;
}

void RecordingAudio::Play(int sound, int priority, bool loop) {
  calls_.push_back({Op::Play, world().frame, sound, 0, 0, priority, loop});
}

void RecordingAudio::SetGain(int sound, double gain, double fadeMs) {
  calls_.push_back({Op::Gain, world().frame, sound, gain, fadeMs});
}

void RecordingAudio::Stop(int sound) { calls_.push_back({Op::Stop, world().frame, sound}); }

void RecordingAudio::StopAll() { calls_.push_back({Op::StopAll, world().frame}); }

bool RecordingAudio::IsPlaying(int sound) const {
  const double now = FrameMs(world().frame);
  auto len = lengthMs_.find(sound);
  // A sound that was never loaded has length 0, so a one-shot of it does not count as playing even
  // in the frame it starts.
  const double length = len == lengthMs_.end() ? 0 : len->second;
  bool playing = false;
  for (const Call& c : calls_) {
    if (c.op == Op::StopAll || (c.op == Op::Stop && c.sound == sound)) playing = false;
    if (c.op == Op::Play && c.sound == sound) playing = c.loop || now < FrameMs(c.frame) + length;
  }
  return playing;
}

std::vector<RecordingAudio::Call> RecordingAudio::CallsOf(int sound) const {
  // A StopAll call carries sound -1, so it does not show up among a sound's own calls.
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.sound == sound) out.push_back(c);
  return out;
}

std::vector<uint64_t> RecordingAudio::Starts(int sound) const {
  std::vector<uint64_t> out;
  for (const Call& c : calls_)
    if (c.op == Op::Play && c.sound == sound) out.push_back(c.frame);
  return out;
}

double RecordingAudio::GainAt(int sound, double ms) const {
  // The ramp in force: from `from` at t0 to `to` over `length` ms.
  double from = 1, to = 1, t0 = 0, length = 0;
  auto value = [&](double t) {
    if (length <= 0 || t >= t0 + length) return to;
    return from + (to - from) * std::max(0.0, t - t0) / length;
  };
  for (const Call& c : calls_) {
    const double t = FrameMs(c.frame);
    // Stopping here relies on the calls being recorded in frame order.
    if (t > ms) break;
    if (c.sound != sound) continue;
    if (c.op == Op::Play) {
      // A start drops the gain to 0, so a sound stays silent until a gain is set after it.
      from = to = 0;
      t0 = t;
      length = 0;
    } else if (c.op == Op::Gain) {
      // Must be read before the ramp's fields are overwritten. A ramp from 0 to 1 over 1000 ms
      // that is cut short after 500 ms starts the new one from 0.5.
      from = value(t);
      to = c.gain;
      t0 = t;
      length = c.fadeMs;
    }
  }
  return value(ms);
}
