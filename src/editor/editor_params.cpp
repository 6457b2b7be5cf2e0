/*
 * Keeps an edit object valid after a change and carries its parameters over to the next one
 * placed. EditorObjectUpdate corrects the object by its kind, then writes its values to the
 * editor's objectParams and marks the set unsaved. EditorObjectLoadDefaults goes the other way and
 * ends in the same update, so remembered values are corrected as well. The remaining functions
 * turn numbers and objects into text for the overlay.
 */
#include "editor/editor_params.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/editor.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/helpers.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

namespace {

// Kinds whose param1 picks a sprite variant, with their variant counts.
struct VariantKind {
  const char* kind;
  // param1 runs from 0 to count - 1, so a Rock with 7 variants takes 0 to 6.
  int count;
};
constexpr VariantKind kVariantKinds[] = {{"Rock", 7},       {"RockRound", 6}, {"StaticRock", 3},
                                         {"GemRock", 3},    {"RockStatic", 15}, {"Shadow", 2},
                                         {"WallGem", 3},    {"Spikes", 3}};
constexpr int kRockClasses = 6;

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Asking the JSON value for a double would throw if it held text or a list, so the type is tested
// first.
double NumberOr(const nlohmann::json& j, double fallback) { return j.is_number() ? j.get<double>() : fallback; }

}  // namespace

std::string EditorNumber(double v) {
  char buf[48];
  if (!std::isfinite(v)) return "0";
  // 3 is shown as "3" and 2.5 as "2.50". A number too long for the buffer, such as 1e60, is cut to
  // 47 characters.
  std::snprintf(buf, sizeof buf, v == std::floor(v) ? "%.0f" : "%.2f", v);
  return buf;
}

void EditorUpdateDummySprite(const std::string& obj, int sprite, double angle) {
  Editor* e = EditorInstance();
  if (!e) return;
  for (Dummy& d : e->objects)
    if (d.obj == obj) {
      d.sprite = sprite;
      // EditorPlace gives this angle to the next object placed from the entry.
      d.angle = angle;
    }
}

void EditorObjectSetDefaults(const Object& inst) {
  Editor* e = EditorInstance();
  if (!e) return;
  // A reference, so the writes land in the editor's own record. The key "obj" is left as
  // EditorPlace set it.
  nlohmann::json& m = e->objectParams;
  m["param1"] = inst.param1;
  m["param2"] = inst.param2;
  m["angle"] = inst.angle;
  m["dir"] = inst.dir;
  m["moveDir"] = inst.moveDir;
  m["subType"] = inst.subType;
}

nlohmann::json EditorGetSavedParam(const std::string& key, const nlohmann::json& fallback) {
  Editor* e = EditorInstance();
  if (!e || !e->objectParams.is_object()) return fallback;
  auto it = e->objectParams.find(key);
  return it == e->objectParams.end() ? fallback : *it;
}

void EditorObjectLoadDefaults(Object& inst) {
  inst.param1 = NumberOr(EditorGetSavedParam("param1", 0), 0);
  inst.param2 = NumberOr(EditorGetSavedParam("param2", 0), 0);
  inst.angle = NumberOr(EditorGetSavedParam("angle", 0), 0);
  inst.eAngle = inst.angle;
  // Directions fall back to 1 because they act as signs: the D key negates them, and a 0 would
  // never turn.
  inst.dir = NumberOr(EditorGetSavedParam("dir", 1), 1);
  inst.moveDir = NumberOr(EditorGetSavedParam("moveDir", 1), 1);
  // Held within a million either way before the cast, since converting a double outside the int
  // range is undefined.
  inst.subType = int(Clamp(NumberOr(EditorGetSavedParam("subType", 0), 0), -1e6, 1e6));
  EditorObjectUpdate(&inst, false);
}

void EditorObjectUpdate(Object* inst, bool moved) {
  if (inst) {
    const std::string& kind = inst->object_name();
    if (kind == "Mine") {
      auto& m = static_cast<Mine&>(*inst);
      // A rotating mine, subtype 2, sits on a circle around its pin. Its own position becomes the
      // pin only after a placement or drag; doing so on every change would push it further along
      // by pinDist each time.
      if (m.subType != 2 || moved) {
        m.xPin = m.x;
        m.yPin = m.y;
      }
      if (m.subType == 2) {
        // With the pin at x 600, pinDist 100 and angle 0, the mine stands at x 700.
        m.x = m.xPin + m.pinDist * eng::dcos(m.angle);
        m.y = m.yPin - m.pinDist * eng::dsin(m.angle);
      }
    } else if (kind == "Wall" || kind == "WallStatic") {
      inst->param1 = std::max(1.0, inst->param1);
      ObjectSetup(*inst);
    } else if (kind == "nRock") {
      inst->param1 = Clamp(inst->param1, 0, kRockClasses - 1);
      ObjectSetup(*inst);
      EditorUpdateDummySprite(kind, inst->sprite_index, inst->angle);
    } else if (kind == "Puffer") {
      ObjectSetup(*inst);
    } else {
      for (const VariantKind& v : kVariantKinds) {
        if (kind != v.kind) continue;
        // Corrected before the set-up runs, so the object is built from a variant that exists: a
        // Rock raised from 6 to 7 goes back to 6.
        inst->param1 = Clamp(inst->param1, 0, v.count - 1);
        ObjectSetup(*inst);
        EditorUpdateDummySprite(kind, inst->sprite_index, inst->angle);
      }
    }
    // Comes after the corrections, so the next object inherits values already in range.
    EditorObjectSetDefaults(*inst);
  }
  // Outside the null test, so a call without an object still marks the set unsaved.
  if (Editor* e = EditorInstance()) e->saved = false;
}

std::string ObjSubtypeToString(const Object* inst) {
  static const char* const kLabels[] = {"static", "patrol", "rotate", "fall", "follow"};
  if (!inst) return "?";
  const std::string& kind = inst->object_name();
  // The bounds match the five labels; a subtype outside 0 to 4 would read past the array.
  if ((kind == "Mine" || kind == "Puffer") && inst->subType >= 0 && inst->subType < 5) return kLabels[inst->subType];
  return "?";
}

std::string EditorObjInfoString(const Object* inst) {
  if (!inst) return "";
  const std::string& kind = inst->object_name();
  const auto n = [](double v) { return EditorNumber(v); };
  std::string text;
  if (kind == "Rock" || kind == "MeteorSpawn") {
    text = "Dir: " + n(inst->dir) + "\nAngle: " + n(inst->angle);
  } else if (kind == "Mine") {
    text = "Type: " + ObjSubtypeToString(inst) + "\nDir: " + n(inst->dir) + " Move: " + n(inst->moveDir) + " \nAngle: " +
           n(inst->angle);
  } else if (kind == "RocketAlien") {
    text = "Dir: " + n(inst->dir) + "\nRockets: " + n(inst->param1);
  } else if (kind == "Puffer") {
    text = "Type: " + ObjSubtypeToString(inst) + "\nDir: " + n(inst->dir) + " Move: " + n(inst->moveDir) +
           "\nTurrets: " + n(inst->param1);
  }
  if (inst->seq != 0) text += "\nSeq: " + n(inst->seq);
  // The exact comparison works after resizing because the wheel rounds to steps of 0.05, and 20
  // steps give 1 again.
  if (inst->size != 1) text += "\nSize: " + n(inst->size);
  return string_upper(text);
}
