/*
 * Runs the editor's frame and puts new objects into the set. Step takes the test key first and
 * goes no further while a test is on. Otherwise it finds the object under the pointer, applies the
 * wheel, lays out the palette and reads the left button as a palette choice, a placement, a
 * selection or a drag, then runs the keyboard commands. The handles and palette positions it
 * leaves behind are what the overlay draws from.
 */
#include <algorithm>
#include <cmath>

#include "catalogue/set_records.h"
#include "editor/dev_controls.h"
#include "editor/editor.h"
#include "editor/editor_controls.h"
#include "editor/editor_params.h"
#include "engine/collision.h"
#include "engine/math.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

namespace {

// The palette strip is this tall at the bottom of the view; placement keeps this far from the view's sides.
constexpr double kStripHeight = 350;
constexpr double kSideMargin = 256;
// A drag starts when the pointer moves more than this part of a grid cell in one frame.
constexpr double kDragStart = 0.2;
// Mouse-wheel steps: palette scroll, size, angle and view scroll.
constexpr double kStripScroll = 64, kSizeStep = 0.05, kAngleStep = 5, kViewScroll = 96;

bool ShiftHeld(Input& in) { return in.KeyDown("Left Shift") || in.KeyDown("Right Shift"); }
bool AltHeld(Input& in) { return in.KeyDown("Left Alt") || in.KeyDown("Right Alt"); }

// The last world object in creation order whose shape holds the point: the newest one placed is on top.
Object* ObjectAtPoint(double x, double y) {
  Object* found = nullptr;
  world().with<Object>([&](Object& o) {
    if (PointIn(x, y, o)) found = &o;
  });
  return found;
}

// Truncated toward zero to a whole number of cells, as the remainder takes the coordinate's sign.
double Snap(double v, double cell) { return v - std::fmod(v, cell); }

}  // namespace

int EditorGetSid() {
  // Starting from 0 makes the first sid 1, which keeps 0 free for the hookId of a record without a
  // host.
  int sid = 0;
  world().with<Object>([&](Object& o) {
    if (o.inEdit) sid = std::max(sid, o.sid);
  });
  return sid + 1;
}

void EditorObjectPlaced(Object& obj) {
  if (obj.object_name() == "SpiderBot" && obj.hookedTo == noone) {
    const double width = the<Game>().width;
    // The middle itself counts as right: in a field 1200 wide, a bot put at x 500 goes to -40 and
    // one at 600 goes to 1240.
    if (obj.x < width * 0.5) {
      obj.angle = -90;
      obj.x = -40;
    } else {
      obj.angle = 90;
      obj.x = width + 40;
    }
    // The saved record takes its angle from eAngle, so the wall's angle has to be copied there
    // too.
    obj.eAngle = obj.angle;
  }
  EditorObjectUpdate(&obj, true);
}

Object* EditorPlace(double x, double y, const Dummy& entry) {
  Editor* e = EditorInstance();
  if (!e) return nullptr;
  int placed = 0;
  world().with<Object>([&](Object& o) { placed += o.inEdit ? 1 : 0; });
  // The save stops taking objects at the same limit, so one placed beyond it could be missing from
  // the file.
  if (placed >= kMaxRecordsPerSet) {
    Log("EditorPlace: the set holds " + std::to_string(placed) + " objects, the most a set can");
    e->status = "SET FULL!";
    return nullptr;
  }
  const int sid = EditorGetSid();
  const nlohmann::json noted = e->objectParams;  // before the update below records the new object's values
  Object* obj = world().createAs<Object>(x, y, entry.obj);
  if (!obj) return nullptr;
  obj->inEdit = true;
  obj->angle = obj->eAngle = entry.angle;
  obj->sid = sid;
  ObjectSetup(*obj);
  EditorObjectPlaced(*obj);
  e->selectedObj = obj->handle();
  // Remembered values return only for the kind last placed. A Rock raised to param1 3 makes the
  // next Rock start with 3, while placing another kind starts a new record with both parameters at
  // 0.
  if (noted.is_object() && noted.value("obj", "") == entry.obj) {
    e->objectParams = noted;
    EditorObjectLoadDefaults(*obj);
  } else {
    e->objectParams = {{"obj", entry.obj}, {"param1", 0}, {"param2", 0}};
  }
  e->saved = false;
  return obj;
}

void Editor::Step() {
  Input& in = world().input;
  const bool testing = GameState(GAME_TEST) || GameState(GAME_TEST_PAUSED);
  if (in.KeyPressed("Space")) {
    if (testing)
      EditorStopTesting();
    else
      EditorStartTesting();
  }
  // The state is asked again because the Space key above may just have started or stopped a test.
  visible = !(GameState(GAME_TEST) || GameState(GAME_TEST_PAUSED));
  if (!visible) return;

  const double mx = mouse_x(), my = mouse_y();
  const ViewRect& v = world().view;
  Object* under = ObjectAtPoint(mx, my);
  hoveredObj = under ? under->handle() : noone;
  toolsHovered = my > v.y + v.h - kStripHeight;

  if (const int wheel = in.Wheel(); wheel != 0) {
    Object* sel = world().get<Object>(selectedObj);
    // The first case that fits takes the wheel, so Shift with Ctrl only resizes. A modifier held
    // without a selection does nothing; it does not fall through to the view scroll.
    if (toolsHovered) {
      xScroll += kStripScroll * wheel;
    } else if (ShiftHeld(in)) {
      if (sel) {
        // Kept on the 0.05 steps, so sizes are not carried as 1.1500000000000001.
        sel->size = std::round((sel->size + kSizeStep * wheel) / kSizeStep) * kSizeStep;
        EditorObjectUpdate(sel);
      }
    } else if (AltHeld(in)) {
      if (sel) {
        sel->param1 += wheel;
        EditorObjectUpdate(sel);
      }
    } else if (CtrlHeld(in)) {
      if (sel) {
        sel->angle += kAngleStep * wheel;
        sel->eAngle += kAngleStep * wheel;
        EditorObjectUpdate(sel);
      }
    } else {
      yScroll += kViewScroll * wheel;
    }
  }

  // With cells of 60, 130 gives 120 and -130 gives -120.
  xMouseGrid = Snap(mx, gridSize);
  yMouseGrid = Snap(my, gridSize);

  const double left = v.x + xScroll, half = itemWidth / 2;
  hovered = -1;
  for (size_t i = 0; i < objects.size(); i++) {
    Dummy& d = objects[i];
    d.x = left + itemWidth * double(i);
    d.y = v.y + v.h - itemWidth;
    // Neighbouring boxes share an edge and both include it; there the later entry wins.
    if (mx >= d.x - half && mx <= d.x + half && my >= d.y - half && my <= d.y + half) hovered = int(i);
  }

  if (in.ButtonPressed(0)) {
    // The palette comes first, and a second click on the chosen entry clears the choice. Placement
    // needs a free spot no lower than two cells, 120 units, below the base line.
    if (hovered >= 0) {
      selected = selected == hovered ? -1 : hovered;
    } else if (selected >= 0 && !under && yMouseGrid <= y + 2 * gridSize && !toolsHovered &&
               mx > v.x + kSideMargin && mx < v.x + v.w - kSideMargin) {
      EditorPlace(xMouseGrid, yMouseGrid, objects[size_t(selected)]);
    } else if (under) {
      selectedObj = under->handle();
    }
  }
  if (in.ButtonReleased(0)) isDragging = false;
  if (in.ButtonDown(0)) {
    // With cells of 60 the pointer must move more than 12 units in one frame, so a slightly
    // unsteady click does not shift the object. Once begun, the drag lasts until the button is
    // released.
    if (point_distance(mx, my, xMousePrev, yMousePrev) > gridSize * kDragStart) isDragging = true;
    Object* sel = world().get<Object>(selectedObj);
    if (isDragging && !toolsHovered && sel) {
      sel->x = ShiftHeld(in) ? mx : xMouseGrid;
      sel->y = ShiftHeld(in) ? my : yMouseGrid;
      // Passing true makes a rotating mine take the new place as the centre of its circle.
      EditorObjectUpdate(sel, true);
    }
  }

  EditorControls();

  // Done after the commands, which can clear or change the selection.
  world().with<Object>([&](Object& o) { o.isSelected = o.handle() == selectedObj; });
  xMousePrev = mx;
  yMousePrev = my;
}
