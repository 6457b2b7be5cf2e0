#include "foundation/synth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/json_parse.h"
#include "engine/to_int.h"
#include "foundation/files.h"

namespace {

using nlohmann::json;
constexpr double kRate = kAudioRate;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEdgeFade = 0.002;      // one-shots open and close on this much silence ramp, seconds
constexpr double kLoopCrossfade = 0.08;  // a layered loop's end is blended into its start over this
constexpr int kControlEvery = 16;        // samples between updates of pitch, tremolo and filter
constexpr double kDcPole = 0.99857;      // the DC blocker's pole: a corner near 10 Hz

// ---- Reading the table ----

bool Number(const json& j, const char* key, double& out, double lo, double hi, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
    error = std::string("\"") + key + "\" must be a number from " + LogText(lo) + " to " + LogText(hi);
    return false;
  }
  out = it->get<double>();
  return true;
}

// A named choice: one of the names in `names`.
template <class E>
bool Choice(const json& j, const char* key, const std::map<std::string, E>& names, E& out, const char* list,
            std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  auto found = it->is_string() ? names.find(it->get<std::string>()) : names.end();
  if (found == names.end()) {
    error = std::string("\"") + key + "\" must be " + list;
    return false;
  }
  out = found->second;
  return true;
}

bool ParseVoice(const json& j, SynthVoice& v, std::string& error) {
  static const std::set<std::string> kKeys = {
      "wave",  "duty",   "freq",    "freqEnd", "sweep",   "arp",    "arpStep", "vib",   "vibRate",
      "trem",  "tremRate", "at",    "dur",     "attack",  "decay",  "sustain", "release", "shape",
      "filter", "cutoff", "cutoffEnd", "q",    "drive",   "gain",   "seed"};
  if (!j.is_object()) {
    error = "a voice must be an object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (!kKeys.count(key)) {
      error = "unknown voice key \"" + key + "\"";
      return false;
    }
  }
  static const std::map<std::string, SynthVoice::Wave> kWaves = {{"sine", SynthVoice::Wave::Sine},
                                                                 {"triangle", SynthVoice::Wave::Triangle},
                                                                 {"square", SynthVoice::Wave::Square},
                                                                 {"saw", SynthVoice::Wave::Saw},
                                                                 {"noise", SynthVoice::Wave::Noise}};
  static const std::map<std::string, SynthVoice::Filter> kFilters = {{"none", SynthVoice::Filter::None},
                                                                     {"lowpass", SynthVoice::Filter::LowPass},
                                                                     {"highpass", SynthVoice::Filter::HighPass},
                                                                     {"bandpass", SynthVoice::Filter::BandPass}};
  if (!Choice(j, "wave", kWaves, v.wave, "sine, triangle, square, saw or noise", error) ||
      !Choice(j, "filter", kFilters, v.filter, "none, lowpass, highpass or bandpass", error))
    return false;
  if (j.contains("arp")) {
    if (!j["arp"].is_array() || j["arp"].empty()) {
      error = "\"arp\" must be a list of semitone steps";
      return false;
    }
    v.arp.clear();
    for (const json& s : j["arp"]) {
      if (!s.is_number() || std::abs(s.get<double>()) > 48) {
        error = "\"arp\" steps must be numbers within four octaves";
        return false;
      }
      v.arp.push_back(s.get<double>());
    }
  }
  double seed = v.seed;
  const bool ok = Number(j, "duty", v.duty, 0.05, 0.95, error) && Number(j, "freq", v.freq, 1, 20000, error) &&
                  Number(j, "freqEnd", v.freqEnd, 0, 20000, error) && Number(j, "sweep", v.sweep, 0, 60, error) &&
                  Number(j, "arpStep", v.arpStep, 0.005, 10, error) && Number(j, "vib", v.vib, 0, 12, error) &&
                  Number(j, "vibRate", v.vibRate, 0, 50, error) && Number(j, "trem", v.trem, 0, 1, error) &&
                  Number(j, "tremRate", v.tremRate, 0, 50, error) && Number(j, "at", v.at, 0, 60, error) &&
                  Number(j, "dur", v.dur, 0.005, 120, error) && Number(j, "attack", v.attack, 0, 60, error) &&
                  Number(j, "decay", v.decay, 0, 60, error) && Number(j, "sustain", v.sustain, 0, 1, error) &&
                  Number(j, "release", v.release, 0, 60, error) && Number(j, "shape", v.shape, 0.1, 10, error) &&
                  Number(j, "cutoff", v.cutoff, 10, 20000, error) &&
                  Number(j, "cutoffEnd", v.cutoffEnd, 0, 20000, error) && Number(j, "q", v.q, 0.1, 30, error) &&
                  Number(j, "drive", v.drive, 0, 20, error) && Number(j, "gain", v.gain, 0, 4, error) &&
                  Number(j, "seed", seed, 1, 4294967295.0, error);
  v.seed = uint32_t(seed);
  return ok;
}

// Pattern text: one token a step; "|" marks bars for the reader and is skipped.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string t; in >> t;)
    if (t != "|") out.push_back(t);
  return out;
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); k++)
    if (s[k] < '0' || s[k] > '9') return false;
  out = std::stoi(s);
  return true;
}

// A list per section of a track ("bars", "roots", "chords"), each the section's length.
bool SectionLists(const json& track, const char* key, const std::map<std::string, int>& sections,
                  std::map<std::string, std::vector<std::string>>& out, std::string& error) {
  auto it = track.find(key);
  if (it == track.end()) return true;
  if (!it->is_object()) {
    error = std::string("\"") + key + "\" must map sections to lists";
    return false;
  }
  for (const auto& [name, list] : it->items()) {
    auto sec = sections.find(name);
    if (sec == sections.end()) {
      error = std::string("\"") + key + "\" names the unknown section \"" + name + "\"";
      return false;
    }
    if (!list.is_array() || int(list.size()) != sec->second) {
      error = std::string("\"") + key + "\" of section \"" + name + "\" must list " + std::to_string(sec->second) +
              " bars";
      return false;
    }
    for (const json& e : list) {
      if (!e.is_string()) {
        error = std::string("\"") + key + "\" entries must be texts";
        return false;
      }
      out[name].push_back(e.get<std::string>());
    }
  }
  return true;
}

bool ParseSong(const json& song, SynthSound& out, std::string& error) {
  if (!song.is_object()) {
    error = "\"song\" must be an object";
    return false;
  }
  double bpm = 120, steps = 16;
  if (!Number(song, "bpm", bpm, 30, 300, error) || !Number(song, "stepsPerBar", steps, 1, 64, error)) return false;
  const int stepsPerBar = to_int(steps);
  const double stepLength = 60.0 / bpm / (stepsPerBar / 4.0);

  std::map<std::string, int> sections;
  if (!song.contains("sections") || !song["sections"].is_object() || song["sections"].empty()) {
    error = "\"sections\" must map section names to bar counts";
    return false;
  }
  for (const auto& [name, bars] : song["sections"].items()) {
    if (!bars.is_number_integer() || bars.get<int>() < 1 || bars.get<int>() > 64) {
      error = "section \"" + name + "\" must have 1 to 64 bars";
      return false;
    }
    sections[name] = bars.get<int>();
  }
  std::vector<std::string> form;
  if (!song.contains("form") || !song["form"].is_array() || song["form"].empty()) {
    error = "\"form\" must list sections";
    return false;
  }
  for (const json& s : song["form"]) {
    if (!s.is_string() || !sections.count(s.get<std::string>())) {
      error = "\"form\" names a section that \"sections\" does not";
      return false;
    }
    form.push_back(s.get<std::string>());
  }

  std::map<std::string, int> instrumentIndex;
  if (!song.contains("instruments") || !song["instruments"].is_object()) {
    error = "\"instruments\" must map names to voices";
    return false;
  }
  for (const auto& [name, voice] : song["instruments"].items()) {
    SynthVoice v;
    if (!ParseVoice(voice, v, error)) {
      error = "instrument \"" + name + "\": " + error;
      return false;
    }
    instrumentIndex[name] = int(out.instruments.size());
    out.instruments.push_back(v);
  }

  if (!song.contains("tracks") || !song["tracks"].is_array()) {
    error = "\"tracks\" must be a list";
    return false;
  }
  for (const json& track : song["tracks"]) {
    if (!track.is_object() || !track.contains("instrument") || !track["instrument"].is_string() ||
        !instrumentIndex.count(track["instrument"].get<std::string>())) {
      error = "every track must name one of the instruments";
      return false;
    }
    const std::string instName = track["instrument"].get<std::string>();
    const int inst = instrumentIndex[instName];
    double gain = 1;
    if (!Number(track, "gain", gain, 0, 4, error)) return false;
    std::string every;
    if (track.contains("every")) {
      if (!track["every"].is_string()) {
        error = "\"every\" must be a pattern text";
        return false;
      }
      every = track["every"].get<std::string>();
    }
    std::map<std::string, std::vector<std::string>> bars, roots, chords;
    if (!SectionLists(track, "bars", sections, bars, error) || !SectionLists(track, "roots", sections, roots, error) ||
        !SectionLists(track, "chords", sections, chords, error))
      return false;

    int barNo = 0;
    int open = -1;  // index in out.notes of the note a "-" would lengthen
    for (const std::string& sec : form) {
      for (int b = 0; b < sections[sec]; b++, barNo++) {
        const std::string pattern = bars.count(sec) ? bars[sec][size_t(b)] : every;
        if (pattern.empty()) {
          open = -1;
          continue;
        }
        const std::vector<std::string> tokens = Tokens(pattern);
        if (int(tokens.size()) != stepsPerBar) {
          error = "track \"" + instName + "\", section \"" + sec + "\": a bar needs " + std::to_string(stepsPerBar) +
                  " steps, not " + std::to_string(tokens.size());
          return false;
        }
        double root = 0;
        if (roots.count(sec) && (root = NoteFrequency(roots[sec][size_t(b)])) <= 0) {
          error = "track \"" + instName + "\": \"" + roots[sec][size_t(b)] + "\" is not a note";
          return false;
        }
        std::vector<double> chord;
        if (chords.count(sec)) {
          for (const std::string& n : Tokens(chords[sec][size_t(b)])) {
            const double f = NoteFrequency(n);
            if (f <= 0) {
              error = "track \"" + instName + "\": \"" + n + "\" is not a note";
              return false;
            }
            chord.push_back(f);
          }
        }
        for (int k = 0; k < stepsPerBar; k++) {
          const std::string& t = tokens[size_t(k)];
          const double at = (barNo * stepsPerBar + k) * stepLength;
          if (t == "-") {
            if (open >= 0)
              for (size_t n = size_t(open); n < out.notes.size(); n++) out.notes[n].length += stepLength;
            continue;
          }
          open = -1;
          if (t == ".") continue;
          std::vector<double> freqs;
          int semis = 0;
          if (t == "x") {
            freqs = chord.empty() ? std::vector<double>{out.instruments[size_t(inst)].freq} : chord;
          } else if (ParseInt(t, semis)) {
            if (root <= 0) {
              error = "track \"" + instName + "\" uses steps relative to a root but has no \"roots\"";
              return false;
            }
            freqs = {root * std::pow(2.0, semis / 12.0)};
          } else if (const double f = NoteFrequency(t); f > 0) {
            freqs = {f};
          } else {
            error = "track \"" + instName + "\": \"" + t + "\" is not a step";
            return false;
          }
          open = int(out.notes.size());
          for (double f : freqs) out.notes.push_back({at, stepLength, f, inst, gain});
        }
      }
    }
  }
  int totalBars = 0;
  for (const std::string& sec : form) totalBars += sections[sec];
  out.bars = totalBars;
  out.songLength = totalBars * stepsPerBar * stepLength;
  return true;
}

// ---- Rendering ----

struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 2147483648.0 - 1.0;
  }
};

// Band-limited step correction for the saw and square edges.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Attack, decay to sustain, hold, release to zero at `dur`; stages shrink to fit a short voice.
struct Envelope {
  double a, d, s, r, dur, releaseFrom;
  Envelope(const SynthVoice& v, double length) : s(v.sustain), dur(length) {
    a = v.attack;
    d = v.decay;
    r = v.release;
    const double total = a + d + r;
    if (total > dur) {
      const double k = dur / total;
      a *= k;
      d *= k;
      r *= k;
    }
    releaseFrom = Hold(dur - r);
  }
  double Hold(double t) const {
    if (t < a) return a > 0 ? t / a : 1;
    if (t < a + d) return d > 0 ? 1 - (1 - s) * (t - a) / d : s;
    return s;
  }
  double At(double t) const {
    if (t >= dur) return 0;
    if (t >= dur - r) return r > 0 ? releaseFrom * (dur - t) / r : 0;
    return Hold(t);
  }
};

// What a note changes in its instrument's voice (a layer plays its voice as it stands).
struct VoiceTune {
  double freq, freqEnd, dur, gain;
  uint32_t seed;
};

VoiceTune AsWritten(const SynthVoice& v) { return {v.freq, v.freqEnd, v.dur, v.gain, v.seed}; }

// The `n`th note of a tune (from 1) on its instrument: its pitch (the sweep moved with it), its length
// with the instrument's release after it, its gain, and a seed of its own.
VoiceTune NoteTune(const SynthVoice& inst, const SynthNote& note, uint32_t n) {
  const double ratio = note.freq / inst.freq;
  return {note.freq, inst.freqEnd > 0 ? inst.freqEnd * ratio : inst.freqEnd, note.length + inst.release,
          inst.gain * note.gain, inst.seed * 2654435761u + n};
}

// One voice as it plays, a stretch at a time: everything it carries from one sample to the next, so
// a voice played in pieces adds exactly the samples it adds played at once.
class VoicePlay {
 public:
  VoicePlay(const SynthVoice& v, const VoiceTune& t)
      : v_(&v), t_(t), n_(to_int<size_t>(t.dur * kRate)), env_(v, t.dur), sweepTime_(v.sweep > 0 ? v.sweep : t.dur),
        noise_(t.seed), k_(1.0 / v.q), driveNorm_(v.drive > 0 ? 1.0 / std::tanh(1 + v.drive) : 1) {}
  size_t left() const { return n_ - i_; }
  // Adds the voice's next `count` samples (at most left()) to out[0, count).
  void AddTo(float* out, size_t count);

 private:
  const SynthVoice* v_;
  VoiceTune t_;
  size_t n_, i_ = 0;
  Envelope env_;
  double sweepTime_;
  Noise noise_;
  double phase_ = 0;
  // Topology-preserving state-variable filter.
  double ic1_ = 0, ic2_ = 0, a1_ = 0, a2_ = 0, a3_ = 0, k_;
  double driveNorm_;
  double dcIn_ = 0, dcOut_ = 0;
  double dt_ = 0, tremGain_ = 1;
};

void VoicePlay::AddTo(float* out, size_t count) {
  const SynthVoice& v = *v_;
  const double k = k_;
  double phase = phase_, ic1 = ic1_, ic2 = ic2_, a1 = a1_, a2 = a2_, a3 = a3_, dcIn = dcIn_, dcOut = dcOut_, dt = dt_,
         tremGain = tremGain_;
  Noise noise = noise_;
  const size_t end = i_ + count;
  for (size_t i = i_; i < end; i++) {
    const double t = double(i) * (1.0 / kRate);
    // Pitch, tremolo and filter move at a control rate, smooth enough at 1/16 of the sample rate.
    if (i % kControlEvery == 0) {
      double f = t_.freq;
      if (t_.freqEnd > 0) f = t_.freq * std::pow(t_.freqEnd / t_.freq, std::min(t / sweepTime_, 1.0));
      if (!v.arp.empty()) f *= std::exp2(v.arp[std::min(size_t(t / v.arpStep), v.arp.size() - 1)] / 12.0);
      if (v.vib > 0) f *= std::exp2(v.vib / 12.0 * std::sin(kTwoPi * v.vibRate * t));
      dt = std::min(f / kRate, 0.5);
      if (v.trem > 0) tremGain = 1 - v.trem * 0.5 * (1 + std::sin(kTwoPi * v.tremRate * t));
      if (v.filter != SynthVoice::Filter::None) {
        double fc = v.cutoff;
        if (v.cutoffEnd > 0) fc = v.cutoff * std::pow(v.cutoffEnd / v.cutoff, std::min(t / t_.dur, 1.0));
        fc = std::clamp(fc, 20.0, 0.45 * kRate);
        const double g = std::tan(std::numbers::pi * fc / kRate);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
      }
    }

    double x;
    switch (v.wave) {
      case SynthVoice::Wave::Sine: x = std::sin(kTwoPi * phase); break;
      case SynthVoice::Wave::Triangle: x = 1 - 4 * std::abs(phase - 0.5); break;
      case SynthVoice::Wave::Square: {
        double fall = phase + 1 - v.duty;
        if (fall >= 1) fall -= 1;
        x = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(fall, dt);
        x -= 2 * v.duty - 1;  // an uneven duty cycle would otherwise carry a DC offset
        break;
      }
      case SynthVoice::Wave::Saw: x = 2 * phase - 1 - PolyBlep(phase, dt); break;
      default: x = noise.next(); break;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;

    if (v.filter != SynthVoice::Filter::None) {
      const double v3 = x - ic2;
      const double v1 = a1 * ic1 + a2 * v3;
      const double v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      switch (v.filter) {
        case SynthVoice::Filter::LowPass: x = v2; break;
        case SynthVoice::Filter::HighPass: x = x - k * v1 - v2; break;
        default: x = v1; break;
      }
    }
    if (v.drive > 0) x = std::tanh(x * (1 + v.drive)) * driveNorm_;
    // A gentle high-pass (about 10 Hz) keeps any offset out, such as drive makes of an uneven wave.
    const double blocked = x - dcIn + kDcPole * dcOut;
    dcIn = x;
    dcOut = x = blocked;

    double e = env_.At(t);
    if (v.shape != 1) e = std::pow(e, v.shape);
    e *= tremGain;
    out[i - i_] += float(x * e * t_.gain);
  }
  i_ = end;
  phase_ = phase, ic1_ = ic1, ic2_ = ic2, a1_ = a1, a2_ = a2, a3_ = a3, dcIn_ = dcIn, dcOut_ = dcOut, dt_ = dt;
  tremGain_ = tremGain;
  noise_ = noise;
}

// Adds the voice into out, from sample `start`; with `wrap` samples past the end go round to the start,
// without it they are left out.
void RenderVoice(const SynthVoice& v, const VoiceTune& t, std::vector<float>& out, size_t start, bool wrap) {
  VoicePlay play(v, t);
  if (!wrap || out.empty()) {
    if (start < out.size()) play.AddTo(out.data() + start, std::min(play.left(), out.size() - start));
    return;
  }
  for (size_t at = start % out.size(); play.left() > 0; at = 0)
    play.AddTo(out.data() + at, std::min(play.left(), out.size() - at));
}

// What brings a sound whose largest sample is `peak` to `peakDb`.
float PeakGain(float peak, double peakDb) { return float(std::pow(10.0, peakDb / 20.0) / peak); }

void Normalise(std::vector<float>& pcm, double peakDb) {
  float peak = 0;
  for (float s : pcm) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  const float k = PeakGain(peak, peakDb);
  for (float& s : pcm) s *= k;
}

int16_t Pcm16(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

// A sound's voices as samples: a tune's notes or a one-shot's layers, where each starts within the sound
// and how much of it sounds (a layer is cut at the sound's end, a note goes round it).
struct StreamVoice {
  size_t start, length;
  const SynthVoice* voice;  // an instrument or a layer of the sound, kept by the stream
  VoiceTune tune;
};

// A voice sounding, by its place in the sound: the whole render sums the voices in that order, sample by
// sample, and so does every stretch of it here.
struct Sounding {
  size_t voice;
  VoicePlay play;
  size_t left;  // samples still to sound
};

class VoiceStream final : public SoundStream, public std::enable_shared_from_this<VoiceStream> {
 public:
  class Reader;
  // Only whole, with its peak: see SynthStream.
  static std::shared_ptr<const VoiceStream> Make(const SynthSound& sound, const std::atomic<bool>* stop);
  size_t length() const override { return length_; }
  std::unique_ptr<SoundStream::Reader> Open() const override;

 private:
  // Normalised, and for a one-shot faded in and out at its edges, as SynthRender does it.
  float Finish(float x, size_t at) const {
    x *= gain_;
    if (at < edge_) x *= float(at) / float(edge_);
    if (at >= length_ - edge_) x *= float(length_ - 1 - at) / float(edge_);
    return x;
  }
  std::vector<SynthVoice> voices_;   // the sound's instruments or layers
  std::vector<StreamVoice> parts_;   // in the sound's order
  std::vector<size_t> byStart_;      // of parts_, by their start (ties in the sound's order)
  std::vector<Sounding> across_;     // a tune's notes sounding on past its end, as they cross it
  size_t length_ = 0, edge_ = 0;
  float gain_ = 1;  // to the sound's peak; 1 for silence
};

class VoiceStream::Reader final : public SoundStream::Reader {
 public:
  explicit Reader(std::shared_ptr<const VoiceStream> sound) : sound_(std::move(sound)), sounding_(sound_->across_) {}
  void Read(int16_t* out, size_t n) override {
    while (n > 0) {
      const size_t from = at_, m = Next(n);
      for (size_t i = 0; i < m; i++) out[i] = Pcm16(sound_->Finish(mix_[i], from + i));
      out += m, n -= m;
    }
  }
  // Mixes the next stretch of the sound, before its gain, into mix_: at most `n` samples, ending at the
  // sound's end or where the next voice starts. Returns its length.
  size_t Next(size_t n) {
    const VoiceStream& t = *sound_;
    for (; next_ < t.byStart_.size() && t.parts_[t.byStart_[next_]].start == at_; next_++) {
      const size_t k = t.byStart_[next_];
      const StreamVoice& part = t.parts_[k];
      const auto place = std::find_if(sounding_.begin(), sounding_.end(), [k](const Sounding& s) { return s.voice > k; });
      sounding_.insert(place, Sounding{k, VoicePlay(*part.voice, part.tune), part.length});
    }
    size_t m = std::min({n, mix_.size(), t.length_ - at_});
    if (next_ < t.byStart_.size()) m = std::min(m, t.parts_[t.byStart_[next_]].start - at_);
    std::fill_n(mix_.begin(), m, 0.0f);
    for (Sounding& s : sounding_) {
      const size_t k = std::min(m, s.left);
      s.play.AddTo(mix_.data(), k);
      s.left -= k;
    }
    std::erase_if(sounding_, [](const Sounding& s) { return s.left == 0; });
    at_ += m;
    if (at_ == t.length_) at_ = 0, next_ = 0;  // round again, a tune's notes still sounding carried on
    return m;
  }
  const std::vector<float>& mix() const { return mix_; }

 private:
  std::shared_ptr<const VoiceStream> sound_;
  std::vector<Sounding> sounding_;  // in the sound's order
  size_t at_ = 0, next_ = 0;        // the next sample; the next of byStart_ to start
  std::vector<float> mix_ = std::vector<float>(1024);
};

std::unique_ptr<SoundStream::Reader> VoiceStream::Open() const {
  return std::make_unique<Reader>(shared_from_this());
}

std::shared_ptr<const VoiceStream> VoiceStream::Make(const SynthSound& s, const std::atomic<bool>* stop) {
  const bool tune = s.songLength > 0;
  if (!tune && (s.loop || s.layers.empty())) return nullptr;  // a layered loop's seam is blended whole
  auto sound = std::make_shared<VoiceStream>();
  if (tune) {
    sound->length_ = to_int<size_t>(s.songLength * kRate);
    sound->voices_ = s.instruments;
    uint32_t seed = 1;
    for (const SynthNote& note : s.notes) {
      const SynthVoice& inst = sound->voices_[size_t(note.instrument)];
      const VoiceTune vt = NoteTune(inst, note, seed++);
      const size_t n = to_int<size_t>(vt.dur * kRate);
      if (n > sound->length_) return nullptr;  // it would sound over itself: only a whole render has that
      sound->parts_.push_back({to_int<size_t>(note.at * kRate) % sound->length_, n, &inst, vt});
    }
  } else {
    double end = 0;
    for (const SynthVoice& v : s.layers) end = std::max(end, v.at + v.dur);
    sound->length_ = to_int<size_t>(end * kRate) + 1;
    sound->edge_ = std::min(size_t(kEdgeFade * kRate), sound->length_ / 2);
    sound->voices_ = s.layers;
    for (const SynthVoice& v : sound->voices_) {
      const size_t start = to_int<size_t>(v.at * kRate), n = to_int<size_t>(v.dur * kRate);
      if (start < sound->length_) sound->parts_.push_back({start, std::min(n, sound->length_ - start), &v, AsWritten(v)});
    }
  }
  const size_t length = sound->length_;
  if (length == 0) return nullptr;
  const auto& parts = sound->parts_;
  sound->byStart_.resize(parts.size());
  for (size_t k = 0; k < parts.size(); k++) sound->byStart_[k] = k;
  std::stable_sort(sound->byStart_.begin(), sound->byStart_.end(),
                   [&](size_t a, size_t b) { return parts[a].start < parts[b].start; });
  // A note whose tail runs past a tune's end sounds over its start: played up to the end now, it is
  // where every first round starts from.
  std::vector<float> scratch;
  for (size_t k = 0; k < parts.size(); k++) {
    if (!tune || parts[k].start + parts[k].length <= length) continue;
    if (stop && stop->load(std::memory_order_relaxed)) return nullptr;
    const size_t before = length - parts[k].start;
    Sounding s{k, VoicePlay(*parts[k].voice, parts[k].tune), parts[k].length - before};
    scratch.assign(before, 0.0f);
    s.play.AddTo(scratch.data(), before);
    sound->across_.push_back(s);
  }
  // Once through, for the peak.
  Reader reader(sound);
  float peak = 0;
  for (size_t done = 0; done < length;) {
    if (stop && stop->load(std::memory_order_relaxed)) return nullptr;
    const size_t m = reader.Next(length - done);
    for (size_t i = 0; i < m; i++) peak = std::max(peak, std::abs(reader.mix()[i]));
    done += m;
  }
  if (peak > 0) sound->gain_ = PeakGain(peak, s.peakDb);
  return sound;
}

}  // namespace

std::shared_ptr<const SoundStream> SynthStream(const SynthSound& sound, const std::atomic<bool>* stop) {
  return VoiceStream::Make(sound, stop);
}

double NoteFrequency(const std::string& name) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semi = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    semi++;
    i++;
  } else if (name[i] == 'b') {
    semi--;
    i++;
  }
  int octave = 0;
  if (i >= name.size() || !ParseInt(name.substr(i), octave) || octave < 0 || octave > 9) return 0;
  const int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool SynthParse(const json& entry, SynthSound& out, std::string& error) {
  out = SynthSound{};
  if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() || entry["id"].get<int>() < 0) {
    error = "every sound needs a whole-number \"id\"";
    return false;
  }
  out.id = entry["id"].get<int>();
  if (entry.contains("name") && entry["name"].is_string()) out.name = entry["name"].get<std::string>();
  if (entry.contains("role") && entry["role"].is_string()) out.role = entry["role"].get<std::string>();
  if (entry.contains("loop")) {
    if (!entry["loop"].is_boolean()) {
      error = "\"loop\" must be true or false";
      return false;
    }
    out.loop = entry["loop"].get<bool>();
  }
  if (!Number(entry, "peak", out.peakDb, -40, -0.5, error) || !Number(entry, "length", out.length, 0, 60, error))
    return false;
  if (entry.contains("song")) return ParseSong(entry["song"], out, error);
  if (!entry.contains("layers") || !entry["layers"].is_array() || entry["layers"].empty()) {
    error = "a sound needs \"layers\" or a \"song\"";
    return false;
  }
  if (out.loop && out.length <= 0) {
    error = "a loop needs its \"length\"";
    return false;
  }
  uint32_t seed = uint32_t(out.id) * 7919u + 1u;
  for (const json& layer : entry["layers"]) {
    SynthVoice v;
    v.seed = seed++;
    if (out.loop) v.dur = out.length + kLoopCrossfade;  // a loop's layers run its whole length by default
    if (!ParseVoice(layer, v, error)) return false;
    out.layers.push_back(v);
  }
  return true;
}

std::vector<SynthSound> SynthParseTable(const json& table) {
  std::vector<SynthSound> out;
  if (!table.is_object() || !table.contains("sounds") || !table["sounds"].is_array()) {
    Log("Sounds: the table has no \"sounds\" list; no sound is made");
    return out;
  }
  std::set<int> seen;
  for (const json& entry : table["sounds"]) {
    SynthSound s;
    std::string error;
    if (!SynthParse(entry, s, error)) {
      const std::string which = entry.is_object() && entry.contains("id") ? LogText(entry["id"]) : "?";
      Log("Sounds: sound " + which + " left out: " + error);
      continue;
    }
    if (!seen.insert(s.id).second) {
      Log("Sounds: sound " + std::to_string(s.id) + " is listed twice; the first one is kept");
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<float> SynthRender(const SynthSound& s, const std::atomic<bool>* stop) {
  std::vector<float> pcm;
  auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  if (s.songLength > 0) {
    // A tune loops: note tails past its end sound over its start.
    pcm.assign(to_int<size_t>(s.songLength * kRate), 0.0f);
    uint32_t seed = 1;
    for (const SynthNote& note : s.notes) {
      if (stopped()) return {};
      const SynthVoice& inst = s.instruments[size_t(note.instrument)];
      RenderVoice(inst, NoteTune(inst, note, seed++), pcm, to_int<size_t>(note.at * kRate), true);
    }
    Normalise(pcm, s.peakDb);
    return pcm;
  }
  double end = 0;
  for (const SynthVoice& v : s.layers) end = std::max(end, v.at + v.dur);
  const size_t loopLen = to_int<size_t>(s.length * kRate), fade = to_int<size_t>(kLoopCrossfade * kRate);
  pcm.assign(s.loop ? loopLen + fade : to_int<size_t>(end * kRate) + 1, 0.0f);
  for (const SynthVoice& v : s.layers) {
    if (stopped()) return {};
    RenderVoice(v, AsWritten(v), pcm, to_int<size_t>(v.at * kRate), false);
  }
  if (s.loop) {
    // The loop's last sample leads into its first: the start is blended from the run-on past the end.
    for (size_t i = 0; i < fade; i++) {
      const double w = std::sin(0.5 * std::numbers::pi * double(i) / double(fade));
      const double c = std::cos(0.5 * std::numbers::pi * double(i) / double(fade));
      pcm[i] = float(pcm[i] * w + pcm[loopLen + i] * c);
    }
    pcm.resize(loopLen);
    Normalise(pcm, s.peakDb);
    return pcm;
  }
  Normalise(pcm, s.peakDb);
  const size_t edge = std::min(size_t(kEdgeFade * kRate), pcm.size() / 2);
  for (size_t i = 0; i < edge; i++) {
    const float g = float(i) / float(edge);
    pcm[i] *= g;
    pcm[pcm.size() - 1 - i] *= g;
  }
  return pcm;
}

namespace {
// The table at `path`, its problems logged; false when it cannot be read at all.
bool ReadSoundTable(const std::string& path, std::vector<SynthSound>& out) {
  std::ifstream in(path);
  if (!in) {
    Log("Sounds: cannot read " + path + "; the game plays without sound effects");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<json> parsed = JsonParse(text.str(), &error);
  if (!parsed) {
    Log("Sounds: " + path + " is not JSON we can read (" + error + "); the game plays without sound effects");
    return false;
  }
  out = SynthParseTable(*parsed);
  return true;
}

void LogMade(size_t count, std::chrono::steady_clock::time_point started) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  Log("Sounds: " + std::to_string(count) + " made in " + std::to_string(ms.count()) + " ms");
}
}  // namespace

int SynthLoadSounds(Audio& audio, const std::string& path) {
  std::vector<SynthSound> sounds;
  if (!ReadSoundTable(path, sounds)) return 0;
  const auto started = std::chrono::steady_clock::now();
  int loaded = 0;
  for (const SynthSound& s : sounds) {
    audio.Load(s.id, SynthPcm16(SynthRender(s)));
    loaded++;
  }
  LogMade(sounds.size(), started);
  return loaded;
}

std::vector<int16_t> SynthPcm16(const std::vector<float>& pcm) {
  std::vector<int16_t> out(pcm.size());
  for (size_t i = 0; i < pcm.size(); i++) out[i] = Pcm16(pcm[i]);
  return out;
}

SoundMaker::~SoundMaker() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

int SoundMaker::Start(const std::string& path, unsigned threads) {
  if (!ReadSoundTable(path, sounds_)) return 0;
  started_ = std::chrono::steady_clock::now();
  // Tunes first: the longest work (a tune is played through once for its peak) is then done while the
  // window is still opening.
  order_.resize(sounds_.size());
  for (size_t k = 0; k < order_.size(); k++) order_[k] = k;
  std::stable_partition(order_.begin(), order_.end(), [this](size_t k) { return sounds_[k].songLength > 0; });
  threads = std::max(1u, std::min<unsigned>(threads, unsigned(sounds_.size())));
  for (unsigned t = 0; t < threads; t++)
    threads_.emplace_back([this] {
      for (size_t n = next_++; n < order_.size() && !stop_; n = next_++) {
        const SynthSound& s = sounds_[order_[n]];
        // Made as it plays where it can be, else whole.
        Made made{s.id, {}, SynthStream(s, &stop_)};
        if (!made.stream && !stop_) made.pcm = SynthPcm16(SynthRender(s, &stop_));
        if (stop_) break;  // cut short: not a whole sound
        std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(std::move(made));
      }
    });
  return int(sounds_.size());
}

void SoundMaker::Deliver(Audio& audio) {
  if (delivered_ == sounds_.size()) return;
  std::vector<Made> made;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    made.swap(ready_);
  }
  for (Made& m : made) m.stream ? audio.LoadStream(m.id, std::move(m.stream)) : audio.Load(m.id, std::move(m.pcm));
  delivered_ += made.size();
  if (!made.empty() && delivered_ == sounds_.size()) LogMade(delivered_, started_);
}
