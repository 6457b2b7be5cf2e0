// Scripted input lines: any text parses (bad lines are skipped), and every event applies to the engine's
// input at its frame.
#include <cstdint>
#include <string>

#include "engine/world.h"
#include "fuzz_world.h"
#include "platform/sim/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* w = [] {
    auto* world = new World;  // never freed: the fuzz run ends with the process
    SetCurrentWorld(world);
    world->logSink = [](const std::string&) {};
    return world;
  }();
  ScriptedInput script;
  script.Parse(FuzzText(data, size), [](const std::string&) {});
  for (const auto& e : script.events()) {
    script.Apply(*w, e.frame);
    (void)script.MouseDue(e.frame);
    w->input.EndFrame();
  }
  return 0;
}
