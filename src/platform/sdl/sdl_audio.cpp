#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>

#include "engine/to_int.h"
#include "engine/world.h"

namespace {
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms
}  // namespace

bool SdlAudio::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // No format changes allowed: SDL converts to whatever the device wants.
  if (Mix_OpenAudioDevice(kAudioRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kVoices);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
    voices_.resize(kVoices);
  }
  Mix_SetPostMix(&SdlAudio::PostMix, this);
  open_ = true;
  return true;
}

void SdlAudio::Close() {
  if (!open_) return;
  open_ = false;
  // After SDL_Quit the device is already gone; then there is nothing left to close.
  if (SDL_WasInit(SDL_INIT_AUDIO)) {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// A read-only private mapping that is never written: every page of it is the system's one page of
// zeros, so however long the sound, its silence costs no memory. Where no mapping can be had, it is
// ordinary zeroed memory.
SdlAudio::Silence::Silence(size_t bytes) : bytes_(std::max<size_t>(bytes, 1)) {
  void* p = mmap(nullptr, bytes_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p != MAP_FAILED) {
    data_ = static_cast<Uint8*>(p);
    mapped_ = true;
  } else {
    data_ = static_cast<Uint8*>(std::calloc(bytes_, 1));
  }
}

SdlAudio::Silence::~Silence() {
  if (mapped_) {
    munmap(data_, bytes_);
  } else {
    std::free(data_);
  }
}

void SdlAudio::Load(int sound, std::vector<int16_t> samples) {
  if (!open_) return;
  Stop(sound);
  auto c = std::make_unique<Chunk>();
  c->pcm = std::move(samples);
  const size_t frames = c->pcm.size();
  Place(sound, std::move(c), frames);
}

void SdlAudio::LoadStream(int sound, std::shared_ptr<const SoundStream> stream) {
  if (!open_ || !stream) return;
  Stop(sound);
  auto c = std::make_unique<Chunk>();
  c->stream = std::move(stream);
  const size_t frames = c->stream->length();
  Place(sound, std::move(c), frames);
}

void SdlAudio::Place(int sound, std::unique_ptr<Chunk> c, size_t frames) {
  const size_t bytes = frames * kChannels * sizeof(int16_t);
  c->silence = std::make_unique<Silence>(bytes);
  if (!c->silence->data()) return;
  c->chunk.allocated = 0;  // the silence is ours
  c->chunk.abuf = c->silence->data();
  c->chunk.alen = Uint32(bytes);
  c->chunk.volume = MIX_MAX_VOLUME;
  chunks_[sound] = std::move(c);
}

int SdlAudio::PickVoice(int priority) const {
  for (int ch = 0; ch < kVoices; ch++)
    if (!Mix_Playing(ch)) return ch;
  // Every voice is busy: the lowest priority gives way, the oldest first, but never to a lower one.
  int best = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  for (int ch = 0; ch < kVoices; ch++) {
    const Voice& v = voices_[size_t(ch)];
    if (v.priority > priority) continue;
    if (best < 0 || v.priority < voices_[size_t(best)].priority ||
        (v.priority == voices_[size_t(best)].priority && v.order < voices_[size_t(best)].order))
      best = ch;
  }
  return best;
}

void SdlAudio::Play(int sound, int priority, bool loop) {
  if (!open_) return;
  auto it = chunks_.find(sound);
  if (it == chunks_.end()) return;
  const int ch = PickVoice(priority);
  if (ch < 0) return;
  if (Mix_Playing(ch)) Mix_HaltChannel(ch);
  std::unique_ptr<SoundStream::Reader> reader = it->second->stream ? it->second->stream->Open() : nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    gains_[sound] = Ramp{0, 0, clock_, 0};  // every start is from silence
    Voice& v = voices_[size_t(ch)];
    reader.swap(v.reader);  // the voice's last reader goes once the lock is let go
    v.sound = sound, v.priority = priority, v.order = ++started_;
    v.mixedAt = UINT64_MAX, v.offset = 0, v.at = 0;
    v.pcm = v.reader ? nullptr : &it->second->pcm;
  }
  Mix_UnregisterAllEffects(ch);
  Mix_RegisterEffect(ch, &SdlAudio::Effect, nullptr, this);
  Mix_PlayChannel(ch, &it->second->chunk, loop ? -1 : 0);
}

void SdlAudio::SetGain(int sound, double gain, double fadeMs) {
  if (!open_ || !std::isfinite(gain)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Ramp& r = gains_[sound];
  const double now = r.At(clock_);
  const double frames = std::isfinite(fadeMs) && fadeMs > 0 ? fadeMs * kAudioRate / 1000.0 : 0;
  r = Ramp{now, std::max(0.0, gain), clock_, to_int<uint64_t>(frames)};
}

void SdlAudio::Stop(int sound) {
  if (!open_) return;
  for (int ch = 0; ch < kVoices; ch++) {
    bool match;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Voice& v = voices_[size_t(ch)];
      match = v.sound == sound;
      if (match) v.sound = -1, v.pcm = nullptr, v.reader.reset();
    }
    if (match) Mix_HaltChannel(ch);
  }
}

bool SdlAudio::IsPlaying(int sound) const {
  if (!open_) return false;
  for (int ch = 0; ch < kVoices; ch++) {
    int s;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      s = voices_[size_t(ch)].sound;
    }
    if (s == sound && Mix_Playing(ch)) return true;
  }
  return false;
}

void SdlAudio::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) v.sound = -1, v.pcm = nullptr, v.reader.reset();
}

// On the audio thread: writes the next stretch of one voice's sound over the silence the mixer hands
// it, in both channels, scaled by its sound's gain sample by sample.
void SdlAudio::Effect(int channel, void* stream, int len, void* self) {
  auto* a = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(a->mutex_);
  if (channel < 0 || channel >= int(a->voices_.size())) return;
  Voice& v = a->voices_[size_t(channel)];
  auto* s = static_cast<int16_t*>(stream);
  const int frames = len / int(sizeof(int16_t) * kChannels);
  auto g = a->gains_.find(v.sound);
  if (g == a->gains_.end() || (!v.pcm && !v.reader)) {
    std::fill(s, s + frames * kChannels, int16_t(0));
    return;
  }
  // A looping voice can be handed one buffer in pieces; the offset keeps the ramp's time running on.
  if (v.mixedAt != a->clock_) {
    v.mixedAt = a->clock_;
    v.offset = 0;
  }
  const Ramp& r = g->second;
  auto put = [&](int i, double sample) {
    const double x = sample * (r.At(a->clock_ + v.offset + uint64_t(i)) * kMasterGain);
    const auto y = int16_t(std::clamp(x, -32768.0, 32767.0));
    for (int ch = 0; ch < kChannels; ch++) s[i * kChannels + ch] = y;
  };
  if (v.reader) {
    // The mixer ends a stretch where the sound ends, and the stream goes round there too.
    int16_t part[256];
    for (int i = 0; i < frames;) {
      const int n = std::min(frames - i, int(std::size(part)));
      v.reader->Read(part, size_t(n));
      for (int k = 0; k < n; k++) put(i + k, part[k]);
      i += n;
    }
  } else {
    // The mixer ends a stretch where the sound ends, so a loop's next stretch starts from its top.
    const std::vector<int16_t>& pcm = *v.pcm;
    if (v.at >= pcm.size()) v.at = 0;
    for (int i = 0; i < frames; i++) put(i, v.at < pcm.size() ? pcm[v.at++] : 0);
  }
  v.offset += uint64_t(frames);
}

double SdlAudio::Limit(double x) {
  const double m = std::fabs(x);
  if (m <= kLimiterKnee) return x;
  // Slope 1 at the knee, approaching the ceiling and never going past it.
  const double room = kLimiterCeiling - kLimiterKnee;
  return std::copysign(kLimiterKnee + room * std::tanh((m - kLimiterKnee) / room), x);
}

double SdlAudio::Peak() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peak_;
}

// On the audio thread, after the voices are summed: the limiter over the whole output.
void SdlAudio::PostMix(void* self, Uint8* stream, int len) {
  auto* a = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(a->mutex_);
  auto* s = reinterpret_cast<int16_t*>(stream);
  const int samples = len / int(sizeof(int16_t));
  for (int i = 0; i < samples; i++) {
    const double y = Limit(s[i] / 32768.0);
    a->peak_ = std::max(a->peak_, std::fabs(y));
    s[i] = int16_t(std::lround(y * 32767));
  }
  a->clock_ += uint64_t(len) / (sizeof(int16_t) * kChannels);
}

bool InstallSdlAudio(World& w, SdlAudio& audio) {
  std::string error;
  if (!audio.Open(error)) {
    w.Log("Sound: no audio device (" + error + "); the game plays silent");
    return false;
  }
  w.audio = &audio;
  return true;
}
