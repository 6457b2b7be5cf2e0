#pragma once
#include "engine/handle.h"
#include "engine/instance.h"

// Scaffold: replaced by the issue "Shops...". Only what the advert reward reads and writes.
class Shop : public Instance {
 public:
  Handle specialItem = noone;  // the re-roll icon on offer
  bool playerInZone = false;
  int destroyIn = 0;
};

// The advert screen.
// Scaffold: replaced by the issue "Shops...".
class Adtm : public Shop {
 public:
  bool showThanks = false;
};

// A bought re-roll. Scaffold: replaced by the issue "Shops...".
void SpecialItemPurchase(Shop& shop, Handle special);
