// Writes every synthesised sound as a WAV file, to listen to or inspect them one by one:
//   sound_wavs [OUT_DIR] [TABLE]   (defaults: ./sounds, the game's assets/sounds.json)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "engine/sprites.h"
#include "foundation/synth.h"
#include "tool_args.h"

namespace {

// Writes the low `bytes` bytes of v, lowest first, as WAV wants whatever the machine's own byte
// order: 0x0102 in 2 bytes goes out as 02 01.
void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out.put(char((v >> (8 * i)) & 0xff));
}

// Writes a 44-byte header and then the samples as 16-bit mono. A path that can't be opened leaves
// the stream failed, which comes back as false.
bool WriteWav(const std::string& path, const std::vector<float>& pcm) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t data = uint32_t(pcm.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kAudioRate, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
  // together with the sample format or channel count.
  Put(out, kAudioRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  // The clamp comes first so that loud samples flatten at the limit instead of wrapping round: 1.5
  // becomes 32767, and -1 becomes -32767.
  for (float s : pcm) Put(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))), 2);
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int done = ToolArgs(argc, argv,
                                "sound_wavs [OUT_DIR] [TABLE]: every synthesised sound as a WAV file "
                                "(defaults: ./sounds, the game's assets/sounds.json)",
                                2);
      done >= 0)
    return done;
  World w;
  SetCurrentWorld(&w);
  const std::string dir = argc > 1 ? argv[1] : "sounds";
  const std::string tablePath = argc > 2 ? argv[2] : AssetDir() + "/sounds.json";
  std::ifstream in(tablePath);
  // With exceptions off, a missing file and malformed JSON both give a discarded value, so the one
  // check below covers both.
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  if (table.is_discarded()) {
    std::fprintf(stderr, "cannot read %s\n", tablePath.c_str());
    return 1;
  }
  std::filesystem::create_directories(dir);
  int written = 0;
  for (const SynthSound& s : SynthParseTable(table)) {
    char name[16];
    // The padded id keeps the files in id order in a listing: 7 gives "07_".
    std::snprintf(name, sizeof name, "%02d_", s.id);
    const std::string path = dir + "/" + name + (s.name.empty() ? "sound" : s.name) + ".wav";
    if (!WriteWav(path, SynthRender(s))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    written++;
  }
  std::printf("%d sounds written to %s\n", written, dir.c_str());
  return 0;
}
