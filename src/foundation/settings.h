#pragma once

void CfgSetupDefaults();
bool GameLoad();
void ConfigApply();
