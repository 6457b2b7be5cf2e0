// Making the game's sounds at start: the whole table, and the music alone; and the music as it plays,
// read a device buffer at a time.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/sounds.h"
#include "foundation/synth.h"

namespace {

std::vector<SynthSound> Table() {
  std::ifstream in(AssetDir() + "/sounds.json");
  return SynthParseTable(nlohmann::json::parse(in, nullptr, false));
}

// The game's music as the table gives it (empty when the table has none).
SynthSound Music() {
  for (SynthSound& s : Table())
    if (s.id == sound_music) return s;
  return {};
}

void BM_SynthAllSounds(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  const std::vector<SynthSound> sounds = Table();
  size_t samples = 0;
  for (auto _ : state) {
    for (const SynthSound& s : sounds) {
      std::vector<float> pcm = SynthRender(s);
      samples += pcm.size();
      benchmark::DoNotOptimize(pcm.data());
    }
  }
  state.SetItemsProcessed(int64_t(samples));
}
BENCHMARK(BM_SynthAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthMusic(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  const SynthSound music = Music();
  for (auto _ : state) {
    std::vector<float> pcm = SynthRender(music);
    benchmark::DoNotOptimize(pcm.data());
  }
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

// One second of the music a second: what the audio thread pays to make it as it plays.
void BM_SynthMusicPlayed(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  const SynthSound music = Music();
  const std::shared_ptr<const SoundStream> stream = SynthStream(music);
  std::unique_ptr<SoundStream::Reader> reader = stream->Open();
  std::vector<int16_t> buffer(1024);
  for (auto _ : state) {
    for (int i = 0; i < kAudioRate / 1024; i++) reader->Read(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_SynthMusicPlayed)->Unit(benchmark::kMillisecond);

void BM_SynthParseTable(benchmark::State& state) {
  World w;
  SetCurrentWorld(&w);
  std::ifstream in(AssetDir() + "/sounds.json");
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  for (auto _ : state) benchmark::DoNotOptimize(SynthParseTable(table).size());
}
BENCHMARK(BM_SynthParseTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
