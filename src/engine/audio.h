#pragma once

// The sound device the game plays through. The mixer builds on it; the silent backend stands in
// when no device opens, so the game never stops for want of sound.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void StopAll() = 0;
};

class SilentAudio final : public Audio {
 public:
  void StopAll() override {}
};
