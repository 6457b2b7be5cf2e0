#include "foundation/settings.h"

// Scaffold: settings and the save file come with the issue "Settings, save file, statistics, crash report
// and dormant save variants".
void CfgSetupDefaults() {}
bool GameLoad() { return false; }
void ConfigApply() {}
