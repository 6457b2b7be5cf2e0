/*
 * Keeps one process-wide OS value, Desktop until SetOsType replaces it, and converts between such
 * values and lower-case names.
 */
#include "foundation/platform.h"

#include <cstdlib>

namespace {
OsType g_os = OsType::Desktop;
}

OsType os_type() { return g_os; }
void SetOsType(OsType os) { g_os = os; }

// The match is exact and case-sensitive; an unknown name returns false and leaves out untouched.
bool OsTypeFromName(const std::string& name, OsType& out) {
  if (name == "desktop") out = OsType::Desktop;
  else if (name == "android") out = OsType::Android;
  else if (name == "ios") out = OsType::Ios;
  else return false;
  return true;
}

const char* OsTypeName(OsType os) {
  switch (os) {
    case OsType::Android: return "android";
    case OsType::Ios: return "ios";
    default: return "desktop";
  }
}

std::string ServiceSetting(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
