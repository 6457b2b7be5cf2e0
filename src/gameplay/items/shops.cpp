#include "gameplay/items/shops.h"

// Scaffold: replaced by the issue "Shops...".
void SpecialItemPurchase(Shop&, Handle) {}
