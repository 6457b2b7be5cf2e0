#pragma once
#include "gameplay/world/object.h"

// Scaffold: shops, the cash machine and the advert screen come with the issue "Shops, cash machine and
// advert screen; shop icons and item buttons"; these carry what placing, drawing and colliding them needs.

// The merchant. Every Shop and Atm made counts in Game.shopsSpawned; the advert screen does not.
class Shop : public Object {
 public:
  void Create() override;
  void Destroy() override {}  // its own only: what hangs on it is not released
  virtual bool CountsAsShop() const { return true; }
  bool CharInteraction(Character&) override { return true; }  // its business is its own
  Handle specialItem = noone;  // the re-roll icon on offer
};

class Atm : public Shop {
 public:
  void Create() override;
  // Touched as any object is, not as a shop.
  bool CharInteraction(Character& c) override { return Object::CharInteraction(c); }
};

class Adtm : public Shop {
 public:
  void Create() override;
  bool CountsAsShop() const override { return false; }
  bool CharInteraction(Character& c) override { return Object::CharInteraction(c); }  // as Atm
  bool showThanks = false;  // the reward has come: the screen thanks the player
};

// A bought re-roll; also the advert reward "adSpecial".
void SpecialItemPurchase(Shop& shop, Handle special);

// Whether a shop is due: none yet in this run after block 3, or more than 5 + Mod(8) blocks since the
// last, and only while the run holds more than 2 gems.
bool ShopShouldSpawn();

struct Price;
// Whether the price can be paid now: an advert always (whether one is loaded is the icon's business); cards
// from the lifetime count; any other currency from the run's statistic of that name.
bool CanAffordPrice(const Price& price);
// Pays the price: cards from the lifetime count (true), anything else from the run's statistic of that name
// (false: no answer of its own).
bool PayPrice(const Price& price);
