#pragma once
#include <string>

// The operating system the game believes it runs on. Desktop builds run as "desktop" unless
// --profile says otherwise, so the phone paths (adverts, sign-in, crash report upload) can be run here.
enum class OsType { Desktop, Android, Ios };

OsType os_type();
void SetOsType(OsType os);
bool OsTypeFromName(const std::string& name, OsType& out);
const char* OsTypeName(OsType os);
inline bool OsIsPhone() { return os_type() != OsType::Desktop; }

// A key or identifier of the platform services, read from the environment ("" when unset). Such
// values are never in the repository and never written to the log.
std::string ServiceSetting(const char* name);
