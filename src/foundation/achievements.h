#pragma once
#include <string>

// Scaffold: the achievement records come with the issue "Sound mixer with synthesised sounds; adverts,
// sign-in, achievements and analytics".
struct Achievement {
  std::string ID;
};

void AchievementSetup();
void AchievementCheck();
void AchievementsUpdate();
