/*
 * Shows a warning sign that eases down into view, waits and eases back out above the top edge.
 * ShowWarning creates it and marks the hazards it speaks for; Step then moves it, counts its time
 * and destroys it.
 */
#include "interface/hazard_warning.h"

#include "engine/draw.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "gameplay/world/object.h"

namespace {

// Where it rests and where it leaves for, below and above the view's top edge; it is created 512 above.
constexpr double kRestBelowTop = 256;
constexpr double kLeaveAboveTop = 256;
// Nearer than the leaving target, which the easing only approaches and might never pass.
constexpr double kGoneAboveTop = 128;
constexpr double kCreateAboveTop = 512;

}  // namespace

void WarningAlert::Create() {
  depth = 0;
  sprite_index = sprite_find("sprite_hazard_warning");
  image_xscale = image_yscale = scale;
}

void WarningAlert::Step() {
  const double top = world().view.y;
  if (!hide) {
    x = CameraCenter();
    // Covers a tenth of the remaining distance to a point tied to the view, so the sign keeps up
    // when the view moves.
    y += (top + kRestBelowTop - y) * 0.1;
    scale = Reach(scale, scaleTarget, 0.1);
    if (time > 0) {
      time -= 1;
    } else {
      hide = true;
    }
  } else {
    y += (top - kLeaveAboveTop - y) * 0.1;
    if (y < top - kGoneAboveTop) {
      world().destroy(this);
      return;
    }
  }
  image_angle = the<Config>().sin01 * 5;
  image_xscale = image_yscale = scale;
}

void WarningAlert::DrawEnd() {
  draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, c_white, 1);
}

void ShowWarning(Object& inst, const std::string& objectKind) {
  if (world().first<WarningAlert>() || inst.warned) return;
  inst.warned = true;
  world().create<WarningAlert>(CameraCenter(), world().view.y - kCreateAboveTop);
  const KindInfo* kind = world().kinds.find(objectKind);
  if (!kind) {
    // The alert is already up at this point; with an unknown kind only inst is marked.
    Log("ShowWarning: no kind " + objectKind);
    return;
  }
  world().with<Object>([&](Object& o) {
    if (o.kind().isA(*kind) && o.setId == inst.setId) o.warned = true;
  });
}
