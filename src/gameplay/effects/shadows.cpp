#include "gameplay/effects/shadows.h"

#include <algorithm>
#include <cmath>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/settings.h"
#include "gameplay/run/game.h"
#include "gameplay/world/rocks.h"

namespace {

void DrawSideFill(const Game& g, const ViewRect& v) {
  // Each side is filled whenever the view reaches past its first tile, whichever way the camera stands:
  // a view zoomed on a character at one wall shows only that side's space. The columns go on until they
  // cover the view, so no zoom shows the bare clear colour beyond them.
  const double viewRight = v.x + v.w, viewBottom = v.y + v.h;
  const double leftStart = g.left - kFillMargin, rightStart = g.right + kFillMargin;
  const bool leftSide = leftStart > v.x, rightSide = rightStart < viewRight;
  if (!leftSide && !rightSide) return;
  static const SpriteRef fillSprite("sprite_fill_color_black");
  const int fill = fillSprite.id();
  const int rows = to_int(v.h / kFillTile) + 1;
  const double reach = std::max(leftSide ? leftStart - v.x : 0, rightSide ? viewRight - rightStart : 0);
  const int columns = std::max(kFillColumns, to_int(std::ceil(reach / kFillTile)));
  for (int i = 0; i < columns; i++) {
    for (int j = 0; j < rows; j++) {
      const double top = viewBottom - j * kFillTile - kFillTile;
      // The fill's origin is the corner nearest the playfield: the left tiles are mirrored outward.
      const double xl = leftStart - i * kFillTile;
      if (leftSide && xl > v.x) draw_sprite_ext(fill, 0, xl, top, -1, 1, 0, c_white, 1);
      const double xr = rightStart + i * kFillTile;
      if (rightSide && xr < viewRight) draw_sprite_ext(fill, 0, xr, top, 1, 1, 0, c_white, 1);
    }
  }
}

}  // namespace

void Shadows::Create() { depth = 2; }

void Shadows::Step() {
  // Flips the setting, saves it at once and starts the program over (at its title pages).
  if (!world().input.KeyPressed("B")) return;
  Game* g = world().single<Game>();
  if (!g) return;
  g->blurred = !g->blurred;
  CfgSet("blur", g->blurred, true);
  world().RequestRestart();
}

void Shadows::Draw() {
  World& w = world();
  if (const Game* g = w.single<Game>()) DrawSideFill(*g, w.view);
  w.with<RockStatic>([](RockStatic& rock) {
    if (rock.shadowSprite < 0) return;
    draw_sprite_ext(rock.shadowSprite, 0, rock.x, rock.y, rock.image_xscale, rock.image_yscale,
                    rock.image_angle, rock.image_blend, rock.image_alpha);
  });
}

void Shadow::Create() {
  Object::Create();
  isSolid = false;
  sprites = SpriteList({"sprite_shadow_1", "sprite_shadow_2"});
  sprite_index = sprites[0];
}
