#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Audio;
class SoundStream;

// The game's small synthesiser. Every sound is made once at start from its parameters in
// assets/sounds.json: oscillators and noise with pitch sweeps, arpeggios, vibrato, an envelope, a
// swept filter and a little drive, mixed in layers; the music is a sequence of notes played by
// instruments made of the same voices. Output: mono floats at kAudioRate, peaks normalised (about
// -3 dBFS); one-shots start and end on silence, loops join their end to their start without a seam.

// One voice: an oscillator through a filter and an envelope. Times in seconds, pitch in Hz.
struct SynthVoice {
  enum class Wave { Sine, Triangle, Square, Saw, Noise };
  enum class Filter { None, LowPass, HighPass, BandPass };

  Wave wave = Wave::Sine;
  double duty = 0.5;        // square: share of the cycle spent high
  double freq = 440;
  double freqEnd = 0;       // 0: no sweep; otherwise swept exponentially to this over `sweep`
  double sweep = 0;         // sweep time; 0: the voice's whole duration
  std::vector<double> arp;  // semitone steps, one every `arpStep`; the last one holds
  double arpStep = 0.05;
  double vib = 0, vibRate = 6;    // vibrato depth in semitones and rate in Hz
  double trem = 0, tremRate = 4;  // tremolo depth (0 to 1) and rate
  double at = 0, dur = 0.2;       // start and length of the voice within its sound
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
  double shape = 1;               // envelope exponent; above 1 makes decays snappier
  Filter filter = Filter::None;
  double cutoff = 2000, cutoffEnd = 0, q = 0.7;  // cutoffEnd 0: no sweep
  double drive = 0;               // soft saturation amount
  double gain = 1;
  uint32_t seed = 1;              // noise generator seed, so every start makes the same sound
};

// A sequenced tune: tracks of notes played by instruments, bar by bar, through a form of sections.
struct SynthNote {
  double at = 0, length = 0;  // seconds
  double freq = 0;
  int instrument = 0;
  double gain = 1;
};

struct SynthSound {
  int id = -1;
  std::string name, role;
  bool loop = false;
  double length = 0;       // loops made of layers: the loop's length in seconds
  double peakDb = -3;      // the peak the sound is normalised to
  std::vector<SynthVoice> layers;
  // A tune: its instruments, its notes, and its length (a whole number of bars).
  std::vector<SynthVoice> instruments;
  std::vector<SynthNote> notes;
  double songLength = 0;
  int bars = 0;
};

// Reads one sound's parameters. On a bad entry returns false with the reason in `error`.
bool SynthParse(const nlohmann::json& entry, SynthSound& out, std::string& error);
// Reads a whole parameter table ({"sounds": [...]}); bad entries are logged and left out.
std::vector<SynthSound> SynthParseTable(const nlohmann::json& table);
// `stop`, when given and set, ends the work early (between notes and layers) with an empty result: a
// worker making the sounds is not waited for when the program closes.
std::vector<float> SynthRender(const SynthSound& sound, const std::atomic<bool>* stop = nullptr);
// A rendered sound as the audio backend takes it: 16-bit, full scale 32767, clipped at full scale.
std::vector<int16_t> SynthPcm16(const std::vector<float>& pcm);
// A sound made as it is heard, so it is never all in memory: its readers make the samples of
// SynthPcm16(SynthRender(sound)) a stretch at a time, the voices sounding at that stretch each carried
// on from where they were. Making it plays the sound through once, for its peak. For tunes and
// one-shots; nullptr for a loop of layers, a tune with a note longer than the tune, or when `stop` is
// set meanwhile.
std::shared_ptr<const SoundStream> SynthStream(const SynthSound& sound, const std::atomic<bool>* stop = nullptr);

// Reads the table at `path`, synthesises every sound and hands it to the audio backend. Returns the
// number of sounds loaded; a missing or unreadable table is logged and loads none.
int SynthLoadSounds(Audio& audio, const std::string& path);

// The same sounds made on worker threads while the game starts. The game thread hands each one to the
// backend once it is made (Deliver, before every frame); until then a call to play it is not heard.
class SoundMaker {
 public:
  SoundMaker() = default;
  ~SoundMaker();  // cuts the sounds being made short, and waits for that
  SoundMaker(const SoundMaker&) = delete;
  SoundMaker& operator=(const SoundMaker&) = delete;

  // Reads the table now (its problems are logged now) and starts making its sounds. Returns how many
  // will be made; a missing or unreadable table is logged and makes none.
  int Start(const std::string& path, unsigned threads);
  // Loads every sound made since the last call; logs the count and the time once the last is in.
  void Deliver(Audio& audio);
  bool done() const { return delivered_ == sounds_.size(); }

 private:
  struct Made {
    int id;
    std::vector<int16_t> pcm;
    std::shared_ptr<const SoundStream> stream;  // instead, for a tune
  };
  std::vector<SynthSound> sounds_;
  std::vector<size_t> order_;  // of sounds_, as they are made
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Made> ready_;  // made, not yet delivered
  size_t delivered_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::vector<std::thread> threads_;
};

// The frequency of a note name ("C4", "F#3", "Bb2"; A4 = 440 Hz), or 0 when it is not one.
double NoteFrequency(const std::string& name);
