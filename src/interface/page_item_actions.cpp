#include "interface/page_item_actions.h"

// Scaffold: replaced by the issue "Score widget, page item actions".
bool FrameShopItemClicked(Widget&) { return false; }
// Scaffold: replaced by the issue "Score widget, page item actions". A teaser tap must leave the phone
// screen alone once its run has started (PhoneInterface::runStarted).
bool FrameSubitemClicked(Widget&) { return false; }
