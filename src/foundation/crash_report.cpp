#include "foundation/crash_report.h"

// Scaffold: the crash report comes with the issue "Settings, save file, statistics, crash report and
// dormant save variants".
void CrashHandlerInstall() {}
void CrashLogReport() {}
