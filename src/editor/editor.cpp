/*
 * Runs the set editor's switches between editing and test play, and between one set and the next.
 * The current set is a shared record in the Editor instance, and the objects on the field are
 * spawned from it by EditorSpawnFromData. Leaving a set or starting a test therefore follows a
 * fixed order: save, clear the field, change state or record, then spawn again if there is
 * something to show. The game state must be set before spawning, because the spawn reads it to
 * tell editing from testing.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "catalogue/set_records.h"
#include "editor/set_files.h"
#include "engine/sprites.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/run/time_scale.h"
#include "gameplay/world/object.h"
#include "interface/menus.h"
#include "interface/phone_interface.h"

namespace {

// The palette, in its order, with each kind's picture.
struct PaletteKind {
  const char* obj;
  const char* sprite;
};
constexpr PaletteKind kPalette[] = {
    {"DummyBot", "sprite_bot"},          {"GameButton", "sprite_game_button"},
    {"GemRock", "sprite_gem_rock_1"},    {"WallGem", "sprite_wall_gem_1"},
    {"nRock", "sprite_nrock_small_1"},   {"Shadow", "sprite_shadow_1"},
    {"RockStatic", "sprite_rock_static_s1"}, {"WallStatic", "sprite_wall_static"},
    {"Gem", "sprite_gem_1"},             {"Bean", "sprite_bean"},
    {"Wall", "sprite_wall"},             {"MeteorSpawn", "sprite_meteor_1"},
    {"Mine", "sprite_mine"},             {"Bot", "sprite_bot"},
    {"SpiderBot", "sprite_spider_bot"},  {"Slime", "sprite_slime"},
    {"Spikes", "sprite_spikes_1"},       {"HuggerNest", "sprite_hugger_nest"},
    {"Puffer", "sprite_puffer"},         {"RocketAlien", "sprite_rocketalien_ship"},
    {"Hive", "sprite_hive"},             {"Bee", "sprite_bee"},
    {"Adtm", "sprite_atm"},              {"Atm", "sprite_atm"},
    {"Shop", "sprite_shop"},             {"Hatter", "sprite_hatter_body"},
};

// How far the editor spawns sets above world y 0, and how low the spawn line is put meanwhile.
constexpr double kSpawnLineFloor = -20480;
constexpr double kEditorZoom = 1.22;
// Test play puts the player this far below the base line.
constexpr double kTestPlayerDrop = 512;

}  // namespace

// At a width of 1200 this gives x 600 and a grid of 60.
void Editor::Create() {
  y = -2048;
  x = the<Game>().width * 0.5;
  // Integer division, fixed here; never 0, so the grid snap never divides by 0.
  gridSize = std::max(1.0, std::floor(the<Game>().width / 20));
  for (const PaletteKind& k : kPalette) objects.emplace_back(k.obj, sprite_find(k.sprite));
  data = std::make_shared<SetData>(nextSetId, 0);
}

// Null without a world or before StartEditor has made the editor, so callers test the result.
Editor* EditorInstance() {
  World* w = CurrentWorld();
  return w ? w->single<Editor>() : nullptr;
}

// The editor must exist before EditorStopTesting, which points the camera at it and spawns its
// current set. That call doubles as the way into the editing state, so it comes last, once the
// sets and the draft are loaded.
void StartEditor() {
  MenuHide();
  GameSlowDown(0);
  CameraZoom(kEditorZoom, 0.1);
  world().with<PhoneInterface>([](PhoneInterface& p) { world().destroy(&p); });
  if (!EditorInstance()) world().create<Editor>(0, 0);
  EditorLoadAllSets();
  EditorSetDataFromDraft();
  EditorStopTesting();
}

void EditorStopTesting() {
  GameStateSet(GAME_EDITOR);
  GameClear();
  for (int loop : {sound_jet_idle, sound_jet_thrust, sound_music, sound_rock_grind}) MixerStopLoopBySfxId(loop, 1);
  GameFreeze();
  CameraZoom(kEditorZoom);
  world().with<Thumbstick>([](Thumbstick& t) { world().destroy(&t); });
  if (Camera* cam = world().single<Camera>()) {
    cam->clampIt = false;
    if (Editor* e = EditorInstance()) cam->track = CameraTrack(e->handle());
  }
  EditorSpawnFromData();
}

// Saves before GameClear, while the objects are still on the field. With the editor at its
// starting y of -2048 the player appears at -1536.
void EditorStartTesting() {
  Game& g = the<Game>();
  g.gameZoomTarget = 1;
  if (Camera* cam = world().single<Camera>()) cam->clampIt = false;
  CameraPan(0, 0, 1, true);
  EditorSaveData();
  GameClear();
  GameSlowDown(1);
  GameStateSet(GAME_TEST);
  Editor* e = EditorInstance();
  SpawnPlayer(gxr(0.5), (e ? e->y : -2048) + kTestPlayerDrop);
  EditorSpawnFromData(false);
  world().create<Thumbstick>(0, 0);
}

void EditorSpawnFromData(bool mirror) {
  Editor* e = EditorInstance();
  if (!e || !e->data) return;
  Game& g = the<Game>();
  g.yOffset = std::fabs(e->y);
  // Only ever lowers the spawn line: a value already below the floor stays.
  g.yGame = std::min(g.yGame, kSpawnLineFloor);
  e->yScroll = 0;
  const bool editing = GameState(GAME_EDITOR);
  const size_t n = std::min(e->data->objects.size(), size_t(kMaxRecordsPerSet));
  for (size_t i = 0; i < n; i++) {
    // Record positions are fractions of the standard width, whatever width the playfield has now.
    ObjData r = e->data->objects[i];
    // Scales the local copy, so the stored record keeps its x. On a playfield twice kRecordWidth
    // wide, 0.5 becomes 0.25, which is the same distance in world units.
    if (g.width > 0) r.x = r.x * kRecordWidth / g.width;
    Object* o = SpawnFromData(r, mirror, editing);
    if (!o) continue;
    const std::string& kind = o->object_name();
    if (kind == "Rock" || kind == "StaticRock") o->image_blend = 255;
    o->eAngle = o->angle;
    o->seq = r.seq.value_or(0);  // kept on the object, so a save writes the slot back
  }
  // Runs after the loop because a host may come later in the list than the object that hangs on
  // it.
  RehookObjects();
}

// The ID is refreshed before the record is made, since `nextSetId` is read for it. Nothing is
// spawned, as the new set has no objects.
void EditorNewSet() {
  Editor* e = EditorInstance();
  if (!e) return;
  EditorSaveData();
  GameClear();
  EditorGetNextSetId();
  e->data = std::make_shared<SetData>(e->nextSetId, 0);
  e->dataIsInitial = false;
}

// Steps past either end wrap to the other: with five sets, +1 from 4 gives 0 and -1 from 0 gives
// 4. An overshoot is not carried on, so +3 from 4 also gives 0.
void EditorChangeSet(int step) {
  Editor* e = EditorInstance();
  if (!e || e->sets.empty()) return;
  EditorSaveData();
  const int last = int(e->sets.size()) - 1;
  int target = e->index + step;
  if (target < 0) target = last;
  if (target > last) target = 0;
  // With a single listed set already current, the step leads back to it; the field is left as it
  // stands, though the save has been made.
  if (target == e->index) return;
  e->index = target;
  GameClear();
  // The listed record itself becomes the current set.
  e->data = e->sets[size_t(target)];
  e->dataIsInitial = false;
  EditorUpdateIndex();
  EditorSpawnFromData();
}
