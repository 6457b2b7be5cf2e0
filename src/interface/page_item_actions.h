#pragma once
#include "interface/widgets.h"

// The click routine of the unlocked-items page's buttons: buying an item for cards or an advert.
bool FrameShopItemClicked(Widget& button);
// The click routine of the pages' secondary buttons: the score page's achievements and leaderboards
// icons, the characters page's locked teasers.
bool FrameSubitemClicked(Widget& button);
