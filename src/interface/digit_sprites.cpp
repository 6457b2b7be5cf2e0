#include "interface/digit_sprites.h"

#include "foundation/config.h"

void digit_sprites_setup(Config& cfg) {
  cfg.d.fill(0);
  cfg.dw.fill(0);
}
