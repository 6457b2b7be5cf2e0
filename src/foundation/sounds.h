#pragma once

// The game's sounds by number. Where the game's rules name a sound by number, that number is kept;
// sounds named only by their role have free numbers. Their synthesiser parameters are in
// assets/sounds.json under the same number.
inline constexpr int sound_death = 0;            // the player dies (played at volume 2)
inline constexpr int sound_gem = 1;              // gem pickup (first of three), purchase, melee on a gem
inline constexpr int sound_armor_hit = 2;        // armor takes a hit
inline constexpr int sound_hurt = 3;             // the player is hurt
inline constexpr int sound_equip = 4;            // an item is taken in hand
inline constexpr int sound_worm_roar = 5;        // the worm enters
inline constexpr int sound_rock_grind = 6;       // loop: the worm grinding through rock
inline constexpr int sound_shop_close = 7;       // a shop packs up; an in-world button fires
inline constexpr int sound_hat = 8;              // a hat is put on
inline constexpr int sound_jet_idle = 9;         // loop: the jetpack idling
inline constexpr int sound_drink = 10;           // a health drink
inline constexpr int sound_stick_press = 11;     // the thumbstick is pressed
inline constexpr int sound_stick_release = 12;   // the thumbstick is let go; the player spawns
inline constexpr int sound_hit = 13;             // a shot or blow lands; the score page's star
inline constexpr int sound_shop_icons = 14;      // shop icons appear; a purchase
inline constexpr int sound_gem_milestone_1 = 15; // every fifth gem, one of two
inline constexpr int sound_meteor_crash = 16;    // a meteor crashes
inline constexpr int sound_gem_milestone_2 = 17;
inline constexpr int sound_jet_thrust = 18;      // loop: the jetpack thrusting
inline constexpr int sound_blast = 19;           // an explosion near the view
inline constexpr int sound_mine_beep = 20;       // a mine's light toggles
inline constexpr int sound_rock_crack = 21;      // a rock cracks or splits
inline constexpr int sound_shot = 22;            // the player's gun fires
inline constexpr int sound_rock_break = 23;      // a thrown rock breaks
inline constexpr int sound_enemy_shot = 24;      // an enemy fires
inline constexpr int sound_page_turn_1 = 25;     // a title page turns; an in-world button is first touched
inline constexpr int sound_page_turn_2 = 26;     // the second layer of a page turn
inline constexpr int sound_mining = 27;          // a melee tool strikes rock
inline constexpr int sound_count_tick = 28;      // the score counter ticks
inline constexpr int sound_kill_1 = 29;          // an enemy dies, one of two
inline constexpr int sound_kill_2 = 30;
inline constexpr int sound_hurt_voice_1 = 31;    // the character's hurt voice, one of three
inline constexpr int sound_hurt_voice_2 = 32;
inline constexpr int sound_hurt_voice_3 = 33;    // the rare one
inline constexpr int sound_shop_greeting = 34;   // the merchant greets a first visit
inline constexpr int sound_shot_scatter = 45;    // a shotgun fires
inline constexpr int sound_shot_rocket = 46;     // the bazooka fires
inline constexpr int sound_shot_rail = 47;       // the railgun fires
inline constexpr int sound_music = 40;           // loop: the music
inline constexpr int sound_gem_2 = 41;           // gem pickup, second of three
inline constexpr int sound_gem_3 = 42;           // gem pickup, third of three

// Every sound above, for checks that each one has its parameters.
inline constexpr int kGameSounds[] = {
    sound_death,         sound_gem,         sound_armor_hit,       sound_hurt,         sound_stick_press,
    sound_worm_roar,     sound_rock_grind,  sound_shop_close,      sound_stick_release, sound_jet_idle,
    sound_drink,         sound_equip,       sound_hat,             sound_hit,          sound_shop_icons,
    sound_gem_milestone_1, sound_meteor_crash, sound_gem_milestone_2, sound_jet_thrust, sound_blast,
    sound_mine_beep,     sound_rock_crack,  sound_shot,            sound_rock_break,   sound_enemy_shot,
    sound_page_turn_1,   sound_page_turn_2, sound_mining,          sound_count_tick,   sound_kill_1,
    sound_kill_2,        sound_hurt_voice_1, sound_hurt_voice_2,   sound_hurt_voice_3, sound_shop_greeting,
    sound_music,         sound_gem_2,       sound_gem_3,           sound_shot_scatter, sound_shot_rocket,
    sound_shot_rail};
