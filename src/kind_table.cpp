#include "kind_table.h"

#include "editor/editor.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/mixer.h"
#include "foundation/thumbstick.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/particles.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/effects/trail.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/items/shops.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/melee.h"
#include "gameplay/player/player.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"
#include "interface/char_select_item.h"
#include "interface/chat_bubble.h"
#include "interface/game_button.h"
#include "interface/hazard_warning.h"
#include "interface/menu_item_kinds.h"
#include "interface/menus.h"
#include "interface/overlay.h"
#include "interface/phone_interface.h"
#include "interface/score_widget.h"
#include "interface/snack_bar.h"
#include "interface/widgets.h"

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
  k.add<TrackBall>("TrackBall", "");

  // World objects.
  k.add<Object>("Object", "");
  k.add<Explosion>("Explosion", "");
  k.add<Worm>("Worm", "Object");
  k.add<Meteor>("Meteor", "Object");
  k.add<Spinny>("Spinny", "Object");
  k.add<Character>("Character", "Object", {.abstract = true});
  k.add<Player>("Player", "Character", {.priority = -1});
  k.add<Weapon>("Weapon", "Object");
  k.add<Melee>("Melee", "Weapon");
  k.add<Projectile>("Projectile", "Object");
  k.add<ProjectileFlash>("ProjectileFlash", "");
  k.add<WeaponTrail>("WeaponTrail", "");
  // The touch areas of the head and the melee tips: a root kind, so no pass over world objects meets them.
  k.add<Hitbox>("Hitbox", "");

  // What a set record can place: the catalogue's kinds, the special sets' and the editor palette's.
  const KindOptions placeable{.placeable = true};
  k.add<Rock>("Rock", "Object");
  k.add<nRock>("nRock", "Rock", placeable);
  k.add<RockRound>("RockRound", "Rock", placeable);
  k.add<HalfRock>("HalfRock", "Rock");
  k.add<GemRock>("GemRock", "Rock", placeable);
  k.add<StaticRock>("StaticRock", "Rock");
  k.add<RockStatic>("RockStatic", "StaticRock", placeable);
  k.add<Wall>("Wall", "Object", placeable);
  k.add<WallStatic>("WallStatic", "Wall", placeable);
  k.add<WallGem>("WallGem", "Object", placeable);
  k.add<Gem>("Gem", "Object", placeable);
  k.add<Spikes>("Spikes", "Object", placeable);
  k.add<Shadow>("Shadow", "Object", placeable);
  k.add<MeteorSpawn>("MeteorSpawn", "Object", placeable);
  k.add<Enemy>("Enemy", "Object");
  k.add<Mine>("Mine", "Enemy", placeable);
  k.add<ProximityMine>("ProximityMine", "Mine");
  k.add<Bot>("Bot", "Enemy", placeable);
  k.add<SpiderBot>("SpiderBot", "Bot", placeable);
  k.add<DummyBot>("DummyBot", "Bot", placeable);
  k.add<SwingingBot>("SwingingBot", "Bot");
  k.add<Puffer>("Puffer", "Enemy", placeable);
  k.add<RocketAlien>("RocketAlien", "Enemy", placeable);
  k.add<GasBot>("GasBot", "Enemy");
  k.add<Slime>("Slime", "Enemy", placeable);
  k.add<Hive>("Hive", "Enemy", placeable);
  k.add<Bee>("Bee", "Enemy", placeable);
  k.add<HuggerNest>("HuggerNest", "Enemy", placeable);
  k.add<Shop>("Shop", "Object", placeable);
  k.add<Atm>("Atm", "Shop", placeable);
  k.add<Adtm>("Adtm", "Shop", placeable);
  k.add<Item>("Item", "Object");
  k.add<Bean>("Bean", "Object", placeable);
  k.add<Hatter>("Hatter", "Object", placeable);
  k.add<GameButton>("GameButton", "Object", placeable);

  // Interface.
  k.add<PhoneInterface>("PhoneInterface", "");
  k.add<Element>("Element", "");
  k.add<Button>("Button", "Element");
  k.add<ControlsSelect>("ControlsSelect", "Button");
  k.add<Menu>("Menu", "Element");
  k.add<MyMenu>("MyMenu", "Menu");
  k.add<MenuItem>("MenuItem", "Element", {.abstract = true});
  k.add<MyMenuItem>("MyMenuItem", "MenuItem");
  k.add<SelectItem>("SelectItem", "MyMenuItem");
  k.add<CheckboxItem>("CheckboxItem", "MyMenuItem");
  k.add<LabelItem>("LabelItem", "MyMenuItem");
  k.add<Frame>("Frame", "Element");
  k.add<ScoreWidget>("ScoreWidget", "Element");
  k.add<ShopItem>("ShopItem", "Element");
  k.add<CharSelectItem>("CharSelectItem", "Player");
  k.add<WarningAlert>("WarningAlert", "");
  k.add<SnackBar>("SnackBar", "");
  k.add<ChatBubble>("ChatBubble", "");
  k.add<MyChatBubble>("MyChatBubble", "ChatBubble");
  k.add<Transition>("Transition", "");
  k.add<ProgressBar>("ProgressBar", "");

  // The set editor.
  k.add<Editor>("Editor", "");
}

void InstallGame(World& w) {
  if (w.kinds.empty()) RegisterKinds(w.kinds);
  w.roomCreation = [&w] { w.create<Config>(0, 0); };
}
