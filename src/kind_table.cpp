/*
 * Fills the registry that tells a world which kinds of instance exist, under what name and below
 * which parent, then hooks up the room's first instance. The parent named here decides which
 * passes meet a kind: going over Object or Enemy also reaches the kinds registered beneath it.
 * Parents stand above their children throughout the list. InstallGame has to run before the room
 * starts, since it supplies both the kinds and the creation code.
 */
#include "kind_table.h"

#include "editor/dev_controls.h"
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
#include "gameplay/enemies/hive.h"
#include "gameplay/enemies/hugger.h"
#include "gameplay/enemies/slime.h"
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
  k.add<Config>("Config");
  k.add<Camera>("Camera", {.priority = -2});
  k.add<Particles>("Particles");
  k.add<ParticleLayer>("ParticleLayer");
  k.add<Game>("Game");
  k.add<Mixer>("Mixer");
  k.add<Overlay>("Overlay");
  k.add<Shadows>("Shadows");
  k.add<Thumbstick>("Thumbstick");
  k.add<TrackBall>("TrackBall");

  // World objects.
  k.add<Object>("Object");
  // Registered without a parent, so a pass over Object does not reach explosions; ProjectileFlash
  // and WeaponTrail below are the same.
  k.add<Explosion>("Explosion");
  k.add<Worm, Object>("Worm");
  k.add<Meteor, Object>("Meteor");
  k.add<Spinny, Object>("Spinny");
  k.add<Character, Object>("Character", {.abstract = true});
  k.add<Player, Character>("Player", {.priority = -1});
  k.add<Weapon, Object>("Weapon");
  k.add<Melee, Weapon>("Melee");
  k.add<Projectile, Object>("Projectile");
  k.add<ProjectileFlash>("ProjectileFlash");
  k.add<WeaponTrail>("WeaponTrail");
  // The touch areas of the head and the melee tips: a root kind, so no pass over world objects meets them.
  k.addRoot<Hitbox, Object>("Hitbox");

  // What a set record can place: the catalogue's kinds, the special sets' and the editor palette's.
  const KindOptions placeable{.placeable = true};
  k.add<Rock, Object>("Rock");
  // The flag is written out for each kind, even where the parent has it, as with WallStatic under
  // Wall. ProximityMine leaves it out although Mine has it, so a new kind needs its own decision.
  k.add<nRock, Rock>("nRock", placeable);
  k.add<RockRound, Rock>("RockRound", placeable);
  k.add<HalfRock, Rock>("HalfRock");
  k.add<GemRock, Rock>("GemRock", placeable);
  // Two kinds with like names: StaticRock is the parent and has no placeable flag, RockStatic is
  // its placeable child. Swapping them changes what a set record can place.
  k.add<StaticRock, Rock>("StaticRock");
  k.add<RockStatic, StaticRock>("RockStatic", placeable);
  k.add<Wall, Object>("Wall", placeable);
  k.add<WallStatic, Wall>("WallStatic", placeable);
  // Hangs from Object, not Wall, so a pass over Wall leaves it out; GemRock, by contrast, is met
  // as a Rock.
  k.add<WallGem, Object>("WallGem", placeable);
  k.add<Gem, Object>("Gem", placeable);
  k.add<Spikes, Object>("Spikes", placeable);
  k.add<Shadow, Object>("Shadow", placeable);
  k.add<MeteorSpawn, Object>("MeteorSpawn", placeable);
  // Mines, hives and nests are registered below this as well as the moving creatures, so whatever
  // is done to each Enemy reaches them too.
  k.add<Enemy, Object>("Enemy");
  k.add<Mine, Enemy>("Mine", placeable);
  k.add<ProximityMine, Mine>("ProximityMine");
  k.add<Bot, Enemy>("Bot", placeable);
  k.add<SpiderBot, Bot>("SpiderBot", placeable);
  k.add<DummyBot, Bot>("DummyBot", placeable);
  k.add<SwingingBot, Bot>("SwingingBot");
  k.add<Puffer, Enemy>("Puffer", placeable);
  k.add<RocketAlien, Enemy>("RocketAlien", placeable);
  k.add<GasBot, Enemy>("GasBot");
  k.add<Slime, Enemy>("Slime", placeable);
  k.add<Hive, Enemy>("Hive", placeable);
  k.add<Bee, Enemy>("Bee", placeable);
  k.add<HuggerNest, Enemy>("HuggerNest", placeable);
  k.add<Hugger, Enemy>("Hugger");
  k.add<Shop, Object>("Shop", placeable);
  k.add<Atm, Shop>("Atm", placeable);
  k.add<Adtm, Shop>("Adtm", placeable);
  k.add<Item, Object>("Item");
  k.add<Bean, Object>("Bean", placeable);
  k.add<Hatter, Object>("Hatter", placeable);
  // A world object that sets can place, unrelated to the interface's Button: a pass over Element
  // or Button does not find it.
  k.add<GameButton, Object>("GameButton", placeable);

  // Interface.
  k.add<PhoneInterface>("PhoneInterface");
  k.add<Element>("Element");
  k.add<Button, Element>("Button");
  k.add<ControlsSelect, Button>("ControlsSelect");
  k.add<Menu, Element>("Menu");
  k.add<MyMenu, Menu>("MyMenu");
  k.add<MenuItem, Element>("MenuItem", {.abstract = true});
  k.add<MyMenuItem, MenuItem>("MyMenuItem");
  k.add<SelectItem, MyMenuItem>("SelectItem");
  k.add<CheckboxItem, MyMenuItem>("CheckboxItem");
  k.add<LabelItem, MyMenuItem>("LabelItem");
  k.add<Frame, Element>("Frame");
  k.add<ScoreWidget, Element>("ScoreWidget");
  // An Element, not a child of Item, in spite of the name; passes over Item do not include it.
  k.add<ShopItem, Element>("ShopItem");
  // An interface card that is a Player by descent. Code that walks Player, Character or Object
  // meets these cards too, so finding a Player does not prove that it is the one in the run.
  k.add<CharSelectItem, Player>("CharSelectItem");
  k.add<WarningAlert>("WarningAlert");
  // Stands apart from Element, so widget passes skip it; Snack and the hide functions reach bars
  // by this kind.
  k.add<SnackBar>("SnackBar");
  k.add<ChatBubble>("ChatBubble");
  k.add<MyChatBubble, ChatBubble>("MyChatBubble");
  k.add<Transition>("Transition");
  k.add<ProgressBar>("ProgressBar");

  // The set editor.
  k.add<Editor>("Editor");
  k.add<Line>("Line");
}

void InstallGame(World& w) {
  // Installing twice on one world does not register the kinds again. The test is for an empty
  // table, so a world that already holds some kind gets none of these.
  if (w.kinds.empty()) RegisterKinds(w.kinds);
  // Stored now and run when the room is created. The lambda keeps a reference to this very world,
  // so the world must stay where it is: a copy would still create its Config in the first one.
  w.roomCreation = [&w] { w.create<Config>(0, 0); };
}
