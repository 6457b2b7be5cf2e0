#pragma once
#include <string_view>
#include <vector>

#include "catalogue/set_records.h"

// The built-in obstacle sets: the table drawn from in play, in ID order, and the four sets the
// spawner places by rule. Their JSON texts are built into the program (src/catalogue/sets/).
struct SetCatalogue {
  std::vector<SetData> setData;  // IDs 1 to 159
  SetData tutData;               // full tutorial, block 0
  SetData tutAlt;                // short tutorial, block 0 once the player has made more than 10 kills
  SetData atmData;               // cash machine, in the third shop slot
  SetData adSet;                 // advert screen, block 1
};

SetCatalogue LoadSetCatalogue();

// One built-in file: its name under src/catalogue/sets/ and its text.
struct EmbeddedSetFile {
  std::string_view name;
  std::string_view text;
};
// The files as built in (generated at configure time from src/catalogue/sets/*.json).
const std::vector<EmbeddedSetFile>& EmbeddedSetFiles();
