#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/handle.h"
#include "engine/instance.h"

struct SetData;
class Object;

// A palette entry of the set editor: the kind it places and the picture it shows.
struct Dummy {
  Dummy(std::string obj_, int sprite_, int subType_ = -1) : obj(std::move(obj_)), sprite(sprite_), subType(subType_) {}
  std::string obj;   // kind name
  int sprite = -1;   // palette picture and placement ghost; follows the variant last chosen for the kind
  int subType = -1;  // read by nothing: a placed object starts with its kind's own subtype
  double angle = 0;  // taken by a placed object as its angle and editor angle
  double x = 0, y = 0;  // world position of the entry's centre, laid out every step
};

// The obstacle-set editor: the list of stored sets, the set being edited, the palette and the editing
// state. Made at the first entry into the editor and never destroyed. Its `y` is the base line the set's
// heights count from.
class Editor : public Instance {
 public:
  void Create() override;
  void Step() override;     // palette, placement, selection, dragging, the wheel and the key commands
  void DrawEnd() override;  // the overlay: difficulty picker, guides, palette, hooks and status

  int nextSetId = 1;  // the ID a set without one takes at its save
  bool saved = false;
  std::vector<Dummy> objects;  // the palette
  int index = -1;              // position of the current set in `sets`; -1 when it is none of them
  double yScroll = 0, xScroll = 0;
  nlohmann::json objectParams = nlohmann::json::object();  // the parameters last given to an object
  double itemWidth = 200;
  std::vector<std::shared_ptr<SetData>> sets;  // "sets.txt"; the current set may be one of these records
  std::shared_ptr<SetData> data;               // the set being edited
  int selected = -1, hovered = -1;             // palette positions, -1 none
  Handle hoveredObj = noone, selectedObj = noone;
  double xMouseGrid = 0, yMouseGrid = 0;
  bool diffExpanded = false;
  double gridSize = 60;
  double xMousePrev = 0, yMousePrev = 0;
  bool isDragging = false, toolsHovered = false;

  // The current set is the one made with the editor, not yet saved, loaded or replaced: its ID is only a
  // guess made before the list was read.
  bool dataIsInitial = true;
  // An editor file that could not be read and could not be moved aside either: never written over.
  bool setsFileBlocked = false, draftFileBlocked = false;
  std::string status;  // the last save's or paste's outcome, shown under the status lines
};

// The editor's one instance, or nullptr before the first entry.
Editor* EditorInstance();

// Opens the level editor over the field (from a run or a test play).
void StartEditor();
// Back to editing: state "editor", the field cleared and frozen, the set laid out for editing.
void EditorStopTesting();
// Saves the set and plays it with a fresh player, without the worm, the music or further sets.
void EditorStartTesting();
// Spawns every record of the current set above the editor's base line; while the state is "editor" the
// objects are edit objects.
void EditorSpawnFromData(bool mirror = false);
// Places an object of the palette entry's kind for the set at (x, y); nullptr when none was made.
Object* EditorPlace(double x, double y, const Dummy& entry);
// The placement rule of a kind (a spider bot goes to the nearer wall), then the update of a moved object.
void EditorObjectPlaced(Object& obj);
// One above the largest sid among the edit objects; 1 when there are none.
int EditorGetSid();
// Saves, clears the field and begins an empty set under the next free ID.
void EditorNewSet();
// Saves and opens the listed set `step` places away, wrapping at both ends.
void EditorChangeSet(int step);
