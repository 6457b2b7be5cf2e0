#pragma once

class Object;

// Whether damage may apply to obj now (a raised shield pops instead); false for no instance.
bool ObjectCanBeDamaged(Object* obj);
// The one damage routine: `amount` off obj's health, dealt by `source` (none for hazards).
void ObjectDamage(Object* obj, double amount, Object* source = nullptr);
