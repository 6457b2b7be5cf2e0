#pragma once

class Object;

// Takes `amount` of health from obj, struck by `source` (nullptr for none). False while obj is invulnerable.
bool ObjectDamage(Object& obj, double amount, Object* source = nullptr);
