#include "kind_table.h"

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/mixer.h"
#include "gameplay/effects/particles.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/run/game.h"
#include "interface/overlay.h"

void RegisterKinds(KindRegistry& k) {
  // Singletons. In the begin step the camera runs first, then the player, then everything else.
  k.add<Config>("Config", "");
  k.add<Camera>("Camera", "", {.priority = -2});
  k.add<Particles>("Particles", "");
  k.add<Game>("Game", "");
  k.add<Mixer>("Mixer", "");
  k.add<Overlay>("Overlay", "");
  k.add<Shadows>("Shadows", "");
}

void InstallGame(World& w) {
  if (w.kinds.empty()) RegisterKinds(w.kinds);
  w.roomCreation = [&w] { w.create<Config>(0, 0); };
}
