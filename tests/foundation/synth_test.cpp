/*
 * Follows sounds from their JSON description to the audio device. Entries are parsed into
 * SynthSound values, which are rendered to float samples in one go or read in pieces through a
 * stream, and then handed over as 16-bit samples, either directly or by a SoundMaker. The whole
 * rendering is the reference: streams and the maker must give the same samples. Other tests
 * measure the rendered signal itself, by its peak, zero crossings and sample-to-sample steps, or
 * check that bad input is logged and skipped.
 */
#include "foundation/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>

#include "engine/audio.h"
#include "engine/sprites.h"
#include "foundation/sounds.h"
#include "support/world_fixture.h"

namespace {

using nlohmann::json;

// -3 dB as an amplitude is 10^(-3/20), about 0.708; the small addition allows for float rounding.
const double kPeakLimit = std::pow(10.0, -3.0 / 20.0) + 1e-6;

// With exceptions turned off, a missing or broken file gives a discarded value instead of a throw,
// so the caller has to check for it.
json LoadTable() {
  std::ifstream in(AssetDir() + "/sounds.json");
  return json::parse(in, nullptr, false);
}

double Rms(const std::vector<float>& pcm) {
  double sum = 0;
  for (float s : pcm) sum += double(s) * s;
  return pcm.empty() ? 0 : std::sqrt(sum / double(pcm.size()));
}

// Counts sign changes between neighbours within [from, to), where to must not exceed the size.
// Zero counts as positive, so a sample of exactly 0 doesn't add a crossing of its own. A plain
// tone crosses twice per cycle, which makes half the count per second its frequency.
int ZeroCrossings(const std::vector<float>& pcm, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; i++) n += (pcm[i - 1] < 0) != (pcm[i] < 0);
  return n;
}

class SynthTest : public WorldTest {};

TEST_F(SynthTest, EverySoundOfTheGameIsMadeAudibleUnclippedAndClickFree) {
  const json table = LoadTable();
  ASSERT_FALSE(table.is_discarded());
  const std::vector<SynthSound> sounds = SynthParseTable(table);
  // The message is evaluated only on failure, so front() is not called on an empty log.
  EXPECT_TRUE(log().empty()) << log().front();
  std::map<int, const SynthSound*> byId;
  for (const SynthSound& s : sounds) byId[s.id] = &s;

  for (int id : kGameSounds) {
    SCOPED_TRACE("sound " + std::to_string(id));
    // Must abort the test: operator[] below would insert a null pointer for a missing id, which is
    // then dereferenced.
    ASSERT_TRUE(byId.count(id));
    const SynthSound& s = *byId[id];
    EXPECT_FALSE(s.name.empty());
    EXPECT_FALSE(s.role.empty());
    const std::vector<float> pcm = SynthRender(s);
    // More than a hundredth of a second of samples; this also keeps the mean's division and
    // front() and back() valid.
    ASSERT_GT(pcm.size(), size_t(kAudioRate / 100));
    float peak = 0, maxStep = 0;
    double sum = 0;
    for (size_t i = 0; i < pcm.size(); i++) {
      peak = std::max(peak, std::abs(pcm[i]));
      sum += pcm[i];
      if (i > 0) maxStep = std::max(maxStep, std::abs(pcm[i] - pcm[i - 1]));
    }
    EXPECT_LE(peak, kPeakLimit);
    EXPECT_LT(std::abs(sum / double(pcm.size())), 0.01);  // no DC offset to thump at starts and stops
    EXPECT_GT(Rms(pcm), 0.01);  // above -40 dBFS over its whole length
    if (s.loop) {
      // The end runs into the start like any two neighbouring samples.
      EXPECT_LE(std::abs(pcm.back() - pcm.front()), maxStep + 1e-6);
    } else {
      // A one-shot starts from and returns to silence, so a first or last sample away from zero
      // would be heard as a click.
      EXPECT_LT(std::abs(pcm.front()), 1e-3);
      EXPECT_LT(std::abs(pcm.back()), 1e-3);
    }
  }
  // The music: a real tune that loops, 16 to 32 bars long.
  const SynthSound& music = *byId[sound_music];
  EXPECT_TRUE(music.loop);
  EXPECT_GE(music.bars, 16);
  EXPECT_LE(music.bars, 32);
  EXPECT_GT(music.notes.size(), 500u);
  for (int loop : {sound_music, sound_jet_idle, sound_jet_thrust, sound_rock_grind}) EXPECT_TRUE(byId[loop]->loop);
}

TEST_F(SynthTest, PitchFollowsTheFrequencyAndItsSweep) {
  SynthSound steady, rising;
  std::string error;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 1, "layers": [{"freq": 440, "dur": 1}]})"), steady, error)) << error;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 2, "layers": [{"freq": 200, "freqEnd": 800, "dur": 1}]})"), rising,
                         error))
      << error;
  const std::vector<float> a = SynthRender(steady);
  // One second at 440 Hz has two crossings per cycle, so 880.
  EXPECT_NEAR(ZeroCrossings(a, 0, size_t(kAudioRate)), 880, 4);
  const std::vector<float> b = SynthRender(rising);
  // Counting over a tenth of a second and multiplying by ten gives crossings per second: 246 Hz
  // crosses about 49 times in the window. The tolerance of 20 applies after the multiplication, so
  // it allows only two crossings.
  const size_t tenth = size_t(kAudioRate / 10);
  // 200 x 4^t Hz: on average 246 Hz from 0.1 to 0.2 s and 651 Hz from 0.8 to 0.9 s.
  EXPECT_NEAR(ZeroCrossings(b, tenth, 2 * tenth) * 10, 2 * 246, 20);
  EXPECT_NEAR(ZeroCrossings(b, 8 * tenth, 9 * tenth) * 10, 2 * 651, 20);
}

TEST_F(SynthTest, ALowPassTakesTheHissOutOfNoise) {
  SynthSound plain, dull;
  std::string error;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 1, "layers": [{"wave": "noise", "dur": 0.5}]})"), plain, error));
  ASSERT_TRUE(SynthParse(
      json::parse(R"({"id": 1, "layers": [{"wave": "noise", "dur": 0.5, "filter": "lowpass", "cutoff": 400}]})"), dull,
      error));
  // High frequencies show in the sample-to-sample differences.
  auto roughness = [](const std::vector<float>& pcm) {
    // Energy of the differences over energy of the signal. Dividing by e cancels the volume, so a
    // filter can't pass just by making the noise quieter. Independent zero-mean samples give about
    // 2, since the difference of two has twice the energy of one; a slow wave gives nearly 0.
    double d = 0, e = 0;
    for (size_t i = 1; i < pcm.size(); i++) {
      d += std::pow(pcm[i] - pcm[i - 1], 2);
      e += std::pow(pcm[i], 2);
    }
    return d / e;
  };
  EXPECT_GT(roughness(SynthRender(plain)), 1.0);
  EXPECT_LT(roughness(SynthRender(dull)), 0.05);
}

TEST_F(SynthTest, BadEntriesAreLoggedAndLeftOut) {
  // Of the thirteen entries, only the first with id 1 and the one with id 10 are kept; the other
  // eleven account for the eleven log lines checked below.
  const json table = json::parse(R"({"sounds": [
    {"id": 1, "layers": [{"freq": 440}]},
    {"id": 2, "layers": [{"freq": 440, "volume": 1}]},
    {"id": 3, "layers": [{"wave": "organ"}]},
    {"id": 4, "layers": [{"freq": "high"}]},
    {"id": 5, "layers": [{"freq": -20}]},
    {"layers": [{"freq": 440}]},
    {"id": 1, "layers": [{"freq": 220}]},
    {"id": 6, "loop": true, "layers": [{"freq": 220}]},
    {"id": 7, "song": {"bpm": 120, "sections": {"A": 1}, "form": ["A"], "instruments": {"i": {}},
                       "tracks": [{"instrument": "i", "every": "C4 . ."}]}},
    {"id": 8, "song": {"bpm": 120, "stepsPerBar": 4, "sections": {"A": 1}, "form": ["A"], "instruments": {"i": {}},
                       "tracks": [{"instrument": "i", "every": "C4 - H4 ."}]}},
    {"id": 9, "song": {"bpm": 120, "stepsPerBar": 4, "sections": {"A": 2}, "form": ["A", "A"],
                       "instruments": {"i": {}}, "tracks": [{"instrument": "i", "every": "C4 - E4 .",
                       "bars": {"A": ["G4 . . .", "x - 0 ."]}}]}},
    {"id": 10, "song": {"bpm": 120, "stepsPerBar": 4, "sections": {"A": 1}, "form": ["A"], "instruments": {"i": {}},
                        "tracks": [{"instrument": "i", "every": "x - 12 .", "roots": {"A": ["C3"]},
                                    "chords": {"A": ["C4 E4 G4"]}}]}},
    "seven"
  ]})");
  const std::vector<SynthSound> sounds = SynthParseTable(table);
  std::vector<int> ids;
  for (const SynthSound& s : sounds) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 10}));
  EXPECT_EQ(log().size(), 11u);
  EXPECT_TRUE(Logged("Sounds: sound 2 left out: unknown voice key \"volume\""));
  EXPECT_TRUE(Logged("Sounds: sound 1 is listed twice; the first one is kept"));
  // The good tune: a chord of three held for two half-second steps, then the root's octave.
  ASSERT_EQ(sounds[1].notes.size(), 4u);
  // At 120 beats a minute a step lasts 0.5 s, so the four-step bar is 2 s long. "x -" holds the
  // three chord notes for two steps, 1 s; "12" then starts at 1 s, twelve semitones above the root
  // C3, which is C4.
  EXPECT_NEAR(sounds[1].notes[0].length, 1.0, 1e-9);
  EXPECT_NEAR(sounds[1].notes[2].length, 1.0, 1e-9);
  EXPECT_NEAR(sounds[1].notes[3].freq, NoteFrequency("C4"), 1e-9);
  EXPECT_NEAR(sounds[1].notes[3].at, 1.0, 1e-9);
  EXPECT_NEAR(sounds[1].songLength, 2.0, 1e-9);
}

TEST_F(SynthTest, ASoundReadInPiecesIsTheWholeSoundSampleForSample) {
  // Chords (notes starting together), two instruments, a filter sweep, vibrato, noise, and last notes
  // whose release runs on past the end over the start.
  SynthSound small, layered;
  std::string error;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 5, "loop": true, "song": {"bpm": 240, "stepsPerBar": 4,
      "sections": {"A": 2}, "form": ["A"],
      "instruments": {"pad": {"wave": "saw", "release": 0.4, "filter": "lowpass", "cutoff": 800,
                              "cutoffEnd": 3000, "vib": 0.3},
                      "hiss": {"wave": "noise", "release": 0.3, "filter": "bandpass", "cutoff": 2000}},
      "tracks": [{"instrument": "pad", "every": "x - . x", "chords": {"A": ["C4 E4 G4", "D4 F4 A4"]}},
                 {"instrument": "hiss", "every": ". x . x", "gain": 0.5}]}})"),
                         small, error))
      << error;
  // Layers starting late and together, one ending before the others: faded in and out at the edges.
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 6, "layers": [{"wave": "square", "freq": 300, "dur": 0.2},
      {"wave": "noise", "at": 0.05, "dur": 0.3, "filter": "highpass", "cutoff": 3000},
      {"freq": 900, "freqEnd": 200, "at": 0.05, "dur": 0.1, "drive": 2}]})"),
                         layered, error))
      << error;
  struct Case {
    const SynthSound* sound;
    double rounds;  // how far to read
  };
  // The cases hold pointers, so the sounds they refer to must stay in place until the loop below
  // has run.
  std::vector<Case> cases = {{&small, 2.5}, {&layered, 1.5}};
  // And every sound of the game made so: the music past its loop point, each one-shot.
  const std::vector<SynthSound> table = SynthParseTable(LoadTable());
  for (const SynthSound& s : table)
    if (s.id == sound_music || !s.loop) cases.push_back({&s, s.id == sound_music ? 1.1 : 1.0});
  ASSERT_GT(cases.size(), 20u);
  for (const Case& c : cases) {
    SCOPED_TRACE("sound " + std::to_string(c.sound->id));
    const std::vector<int16_t> whole = SynthPcm16(SynthRender(*c.sound));
    const std::shared_ptr<const SoundStream> stream = SynthStream(*c.sound);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->length(), whole.size());
    // Two readers at once, each in pieces of its own sizes: each starts at the top and goes round.
    std::unique_ptr<SoundStream::Reader> readers[2] = {stream->Open(), stream->Open()};
    // Uneven sizes make piece borders fall at changing places in the sound. Four turns read 5101
    // samples with the first reader and 2325 with the second, so the two drift apart and would
    // show up any shared position.
    const size_t sizes[2][4] = {{1, 1000, 7, 4093}, {300, 2, 1024, 999}};
    size_t read[2] = {0, 0};
    const auto total = size_t(c.rounds * double(whole.size()));
    std::vector<int16_t> piece;
    for (size_t turn = 0; read[0] < total || read[1] < total; turn++) {
      for (int r = 0; r < 2; r++) {
        piece.resize(sizes[r][turn % 4]);
        readers[r]->Read(piece.data(), piece.size());
        // The expected index wraps at the sound's length: the sample after the last is whole[0]
        // again. One-shots go round as well, as the layered sound read for 1.5 rounds shows.
        for (size_t i = 0; i < piece.size(); i++, read[r]++)
          ASSERT_EQ(piece[i], whole[read[r] % whole.size()]) << "reader " << r << ", sample " << read[r];
      }
    }
  }
  // What cannot be played in pieces is not made as a stream: a loop of layers (its seam is blended
  // from its run-on), and a tune with a note longer than the tune itself.
  SynthSound loop, ringing;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 1, "loop": true, "length": 0.5, "layers": [{"freq": 220}]})"), loop,
                         error));
  // At 240 beats a minute the four steps last 1 s in all, so a release of 3 s outlasts the whole
  // tune.
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 2, "song": {"bpm": 240, "stepsPerBar": 4, "sections": {"A": 1},
      "form": ["A"], "instruments": {"i": {"release": 3}}, "tracks": [{"instrument": "i", "every": "C4 . . ."}]}})"),
                         ringing, error))
      << error;
  EXPECT_EQ(SynthStream(loop), nullptr);
  EXPECT_EQ(SynthStream(ringing), nullptr);
}

TEST_F(SynthTest, NoteNames) {
  // Pitches are equal-tempered from A4: C4 lies nine semitones lower, 440 x 2^(-9/12) = 261.6256.
  // A name that can't be read gives 0: here an unknown letter, a missing or two-digit octave, or a
  // wrong accidental.
  const std::pair<const char*, double> cases[] = {{"A4", 440},      {"C4", 261.6256}, {"F#3", 184.9972},
                                                  {"Bb2", 116.5409}, {"C0", 16.3516}, {"H2", 0},
                                                  {"C", 0},          {"C10", 0},      {"Cx4", 0}};
  for (const auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 1e-3) << name;
}

TEST_F(SynthTest, LoadingHandsEverySoundToTheDeviceAndSurvivesABadTable) {
  RecordingAudio rec;
  const std::string good = DataFile("sounds.json"), bad = DataFile("bad.json");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // table is loaded.
  std::ofstream(good) << R"({"sounds": [{"id": 3, "layers": [{"freq": 440, "dur": 0.5}]}]})";
  std::ofstream(bad) << "{ not json";
  EXPECT_EQ(SynthLoadSounds(rec, good), 1);
  w.frame = 0;
  rec.Play(3, 5, false);
  w.frame = 29;  // 0.48 s later the half-second sound still plays
  EXPECT_TRUE(rec.IsPlaying(3));
  // At 60 frames a second, frame 31 is 0.52 s after the start, just past the sound's end.
  w.frame = 31;
  EXPECT_FALSE(rec.IsPlaying(3));
  ClearLog();
  EXPECT_EQ(SynthLoadSounds(rec, bad), 0);
  EXPECT_EQ(SynthLoadSounds(rec, DataFile("missing.json")), 0);
  EXPECT_EQ(log().size(), 2u);
}

// Keeps what it is given, by sound.
class KeptAudio final : public Audio {
 public:
  // Keyed by sound, so the order of delivery doesn't matter when two maps are compared.
  void Load(int sound, std::vector<int16_t> samples) override { kept[sound] = std::move(samples); }
  void Play(int, int, bool) override {}
  void SetGain(int, double, double) override {}
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
  void StopAll() override {}
  std::map<int, std::vector<int16_t>> kept;
};

TEST_F(SynthTest, SoundsMadeOnWorkersAreTheSoundsMadeAtOnce) {
  const std::string table = DataFile("sounds.json");
  // The tune is made first: every sound must still reach its own id.
  std::ofstream(table) << R"({"sounds": [{"id": 1, "layers": [{"freq": 440, "dur": 0.3}]},
                                         {"id": 2, "layers": [{"wave": "noise", "dur": 0.2}]},
                                         {"id": 5, "loop": true, "song": {"bpm": 120, "stepsPerBar": 4,
                                          "sections": {"A": 1}, "form": ["A"], "instruments": {"i": {}},
                                          "tracks": [{"instrument": "i", "every": "C4 - E4 ."}]}},
                                         {"id": 7, "loop": true, "length": 0.5, "layers": [{"freq": 220}]},
                                         {"id": 8, "song": {"bpm": 240, "stepsPerBar": 4, "sections": {"A": 1},
                                          "form": ["A"], "instruments": {"i": {"release": 3}},
                                          "tracks": [{"instrument": "i", "every": "C4 . . ."}]}}]})";
  KeptAudio atOnce, later;
  ASSERT_EQ(SynthLoadSounds(atOnce, table), 5);
  // Drops what the direct load logged, so the count at the end covers the maker alone.
  ClearLog();
  SoundMaker maker;
  ASSERT_EQ(maker.Start(table, 2), 5);
  // Sounds reach the device only through Deliver, so it has to be called until the maker is done.
  // The limit of 5000 rounds with a sleep of at least 1 ms each makes a stuck maker fail the test
  // instead of hanging it.
  for (int i = 0; i < 5000 && !maker.done(); i++) {
    maker.Deliver(later);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(maker.done());
  EXPECT_EQ(later.kept, atOnce.kept);
  // done() already meant that all five had been handed over; one more call must not log the count
  // again.
  maker.Deliver(later);
  ASSERT_EQ(log().size(), 1u) << "the count is logged once, when the last is in";
  // rfind with position 0 matches only at the start of the line, which leaves the varying rest of
  // the message out of the check.
  EXPECT_EQ(log()[0].rfind("Sounds: 5 made in ", 0), 0u) << log()[0];
}

TEST_F(SynthTest, AStopAskedForCutsTheWorkShortWithNothing) {
  const std::vector<SynthSound> sounds = SynthParseTable(LoadTable());
  const auto music = std::find_if(sounds.begin(), sounds.end(), [](const SynthSound& s) { return s.id == sound_music; });
  ASSERT_NE(music, sounds.end());
  SynthSound tone;
  std::string error;
  ASSERT_TRUE(SynthParse(json::parse(R"({"id": 1, "layers": [{"freq": 440, "dur": 1}]})"), tone, error)) << error;
  // A tune is made note by note, a sound layer by layer.
  for (const SynthSound* s : {&*music, static_cast<const SynthSound*>(&tone)}) {
    std::atomic<bool> stop{false};
    // Passing a flag that stays false must not change a single sample.
    EXPECT_EQ(SynthRender(*s, &stop), SynthRender(*s)) << s->id << ": not asked, the whole sound";
    stop = true;
    // A stopped rendering returns nothing rather than the part made so far, so a caller can tell
    // it from a finished sound by its being empty.
    EXPECT_TRUE(SynthRender(*s, &stop).empty()) << s->id;
  }
  std::atomic<bool> stop{true};
  EXPECT_EQ(SynthStream(*music, &stop), nullptr);
}

TEST_F(SynthTest, AMakerWithoutATableMakesNothingAndSaysWhy) {
  KeptAudio audio;
  SoundMaker maker;
  // With no table the maker has nothing to wait for: done() holds and Deliver hands over nothing.
  // The single log line means that no count of made sounds follows the error.
  EXPECT_EQ(maker.Start(DataFile("missing.json"), 4), 0);
  maker.Deliver(audio);
  EXPECT_TRUE(maker.done());
  EXPECT_TRUE(audio.kept.empty());
  EXPECT_EQ(log().size(), 1u);
}

}  // namespace
