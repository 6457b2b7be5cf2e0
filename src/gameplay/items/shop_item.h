#pragma once
#include <string>

// Frees every item button showing the item: no price, neither locked nor secret, no callbacks.
void ShopItemsFree(const std::string& id);
