#pragma once
#include "engine/instance.h"

// The full-view dimming layer. Scaffold: its fading and drawing come with a later interface issue.
class Overlay : public Instance {};
