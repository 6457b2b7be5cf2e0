#include "kind_table.h"

#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/mixer.h"
#include "foundation/thumbstick.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/player/player.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "gameplay/world/worm.h"
#include "interface/overlay.h"
#include "interface/phone_interface.h"

void RegisterKinds(KindRegistry& k) {
  // Singletons. In the begin step the camera runs first, then the player, then everything else.
  k.add<Config>("Config", "");
  k.add<Camera>("Camera", "", {.priority = -2});
  k.add<Particles>("Particles", "");
  k.add<ParticleLayer>("ParticleLayer", "");
  k.add<Game>("Game", "");
  k.add<Mixer>("Mixer", "");
  k.add<Overlay>("Overlay", "");
  k.add<Shadows>("Shadows", "");
  k.add<Thumbstick>("Thumbstick", "");

  // World objects.
  k.add<Object>("Object", "");
  k.add<TrackBall>("TrackBall", "Object");
  k.add<Explosion>("Explosion", "Object");
  k.add<Worm>("Worm", "Object");
  k.add<Character>("Character", "Object", {.abstract = true});
  k.add<Player>("Player", "Character", {.priority = -1});

  // Interface.
  k.add<PhoneInterface>("PhoneInterface", "");
}

void InstallGame(World& w) {
  if (w.kinds.empty()) RegisterKinds(w.kinds);
  w.roomCreation = [&w] { w.create<Config>(0, 0); };
}
