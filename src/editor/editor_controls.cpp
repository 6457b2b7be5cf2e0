/*
 * Turns key presses and the right mouse button into changes to the set being edited. Commands on
 * whole sets go to the functions that save, copy, paste and switch sets; several others act on the
 * selected object. That object is looked up again for each command, since an earlier one in the
 * same frame may have destroyed it. Changes to subtype, direction and param1 end in
 * EditorObjectUpdate, which corrects and remembers them.
 */
#include "editor/editor_controls.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/editor_params.h"
#include "editor/set_files.h"
#include "engine/world.h"
#include "foundation/stats.h"
#include "gameplay/effects/particles.h"
#include "gameplay/world/object.h"

namespace {

constexpr double kSmokeRadius = 20;
constexpr int kSmokeCount = 5;

// A subtype stepped within the kind's range; kinds without subtypes keep theirs.
void StepSubType(Object& o, int step) {
  if (o.subTypeMax < 1) return;
  // No wrapping: with subTypeMax 5, a step up from 4 stays at 4 and a step down from 0 stays at 0.
  o.subType = std::clamp(o.subType + step, 0, o.subTypeMax - 1);
  EditorObjectUpdate(&o);
}

}  // namespace

void EditorControls() {
  Editor* e = EditorInstance();
  if (!e) return;
  Input& in = world().input;
  const bool ctrl = in.KeyDown("Left Ctrl") || in.KeyDown("Right Ctrl");
  auto selected = [&] { return world().get<Object>(e->selectedObj); };

  if (in.KeyPressed("Keypad +")) StatChange(STAT_GEMS, 10);
  if (ctrl && in.KeyPressed("C")) EditorCopyToClipboard();
  if (ctrl && in.KeyPressed("V")) EditorPasteFromClipboard();
  if (ctrl && in.KeyPressed("S")) EditorSaveData();
  if (ctrl && in.KeyPressed("N")) EditorNewSet();
  if (ctrl && in.KeyPressed("Right")) EditorChangeSet(1);
  if (ctrl && in.KeyPressed("Left")) EditorChangeSet(-1);
  if (in.KeyPressed("Delete")) world().with<Object>([](Object& o) { world().destroy(&o); });
  if (in.KeyPressed("PageUp"))
    if (Object* o = selected()) StepSubType(*o, 1);
  if (in.KeyPressed("PageDown"))
    if (Object* o = selected()) StepSubType(*o, -1);
  if (in.KeyPressed("D")) {
    if (Object* o = selected()) {
      o->dir = -o->dir;
      EditorObjectUpdate(o);
      o->moveDir = -o->moveDir;
      EditorObjectUpdate(o);
    }
  }
  if (in.ButtonPressed(1)) {
    PartCircle(PartLayer::back, mouse_x(), mouse_y(), PART_SMOKE, kSmokeCount, kSmokeRadius);
    e->saved = false;
    if (Object* o = world().get<Object>(e->hoveredObj)) {
      // Compared before hoveredObj is cleared, or the selection would keep the handle of a
      // destroyed object.
      if (e->hoveredObj == e->selectedObj) e->selectedObj = noone;
      e->hoveredObj = noone;
      world().destroy(o);
    }
  }
  const char* const seqKeys[] = {"Keypad 0", "Keypad 1", "Keypad 2"};
  for (int s = 0; s < 3; s++)
    if (in.KeyPressed(seqKeys[s]))
      if (Object* o = selected()) o->seq = s;
  if (in.KeyPressed("Up")) {
    if (Object* o = selected()) {
      o->param1 += 1;
      EditorObjectUpdate(o);
    }
  }
  if (in.KeyPressed("Down")) {
    if (Object* o = selected()) {
      // May leave the range for a moment: a Rock at 0 becomes -1 and EditorObjectUpdate brings it
      // back to 0.
      o->param1 -= 1;
      EditorObjectUpdate(o);
    }
  }
}
