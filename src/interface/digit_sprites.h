#pragma once

class Config;

// Gives the configuration object its two digit tables, every slot 0.
void digit_sprites_setup(Config& cfg);
