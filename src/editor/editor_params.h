#pragma once
#include <string>

#include <nlohmann/json.hpp>

class Object;

// The follow-up of every change the editor makes to an edit object: its kind parameter kept in range,
// its set-up run again, a rotating mine kept on its circle, the palette picture of kinds with variants
// updated, the parameters remembered for the next placement of the kind, and the set marked unsaved.
// `moved` tells a placement or drag from a change in place.
void EditorObjectUpdate(Object* inst, bool moved = false);
void EditorUpdateDummySprite(const std::string& obj, int sprite, double angle = 0);
void EditorObjectSetDefaults(const Object& inst);
void EditorObjectLoadDefaults(Object& inst);
nlohmann::json EditorGetSavedParam(const std::string& key, const nlohmann::json& fallback = 0);
// "static", "patrol", "rotate", "fall", "follow" for a mine's or puffer's subtype; "?" otherwise.
std::string ObjSubtypeToString(const Object* inst);
// The text shown under an object in the editor, in capitals.
std::string EditorObjInfoString(const Object* inst);
// A number as the editor shows it: whole without decimals, otherwise with two.
std::string EditorNumber(double v);
