#pragma once
#include "engine/instance.h"

// Scaffold: the mixer comes with the issue "Sound mixer with synthesised sounds; adverts, sign-in,
// achievements and analytics".
class Mixer : public Instance {};

void MixerLevelsUpdate();
