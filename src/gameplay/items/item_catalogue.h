#pragma once
#include <string>

void ContentSetup();
void ItemLocksCheck();
void ItemSetUnlocked(const std::string& id);
