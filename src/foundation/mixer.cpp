#include "foundation/mixer.h"

// Scaffold: replaced by the issue "Sound mixer with synthesised sounds; adverts, sign-in, achievements and
// analytics".
void MixerLevelsUpdate() {}
