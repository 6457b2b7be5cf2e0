#include "gameplay/items/shop_item.h"

// Scaffold: replaced by the issue "Shops, cash machine and advert screen; shop icons and item buttons".
void ShopItemsFree(const std::string&) {}
