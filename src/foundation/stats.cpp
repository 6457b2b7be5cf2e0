#include "foundation/stats.h"

// Scaffold: statistics come with the issue "Settings, save file, statistics, crash report and dormant
// save variants".
void StatsInit() {}
