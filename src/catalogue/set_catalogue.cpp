/*
 * Turns the JSON texts built into the program into set records. A text that fails to parse, or
 * parses to something other than a set, is logged and passed over, so the rest still load. Four
 * file names go to slots of their own, and the other sets go into the list that is sorted by ID at
 * the end.
 */
#include "catalogue/set_catalogue.h"

#include <algorithm>
#include <string>

#include "engine/json_parse.h"
#include "foundation/files.h"

namespace {

// The four sets placed by rule, by file name.
SetData* SpecialSlot(SetCatalogue& c, std::string_view file) {
  if (file == "tutData.json") return &c.tutData;
  if (file == "tutAlt.json") return &c.tutAlt;
  if (file == "atmData.json") return &c.atmData;
  if (file == "adSet.json") return &c.adSet;
  return nullptr;
}

}  // namespace

SetCatalogue LoadSetCatalogue() {
  SetCatalogue c;
  for (const EmbeddedSetFile& f : EmbeddedSetFiles()) {
    const std::string where = "sets/" + std::string(f.name);
    std::string error;
    const std::optional<nlohmann::json> j = JsonParse(f.text, &error);
    if (!j) {
      Log(where + ": not JSON we can read (" + error + "), skipped");
      continue;
    }
    std::optional<SetData> s = SetDataFromJson(*j, where);
    if (!s) continue;
    if (SetData* slot = SpecialSlot(c, f.name))
      *slot = std::move(*s);
    else
      c.setData.push_back(std::move(*s));
  }
  // Stable, so sets sharing an ID keep the order in which their files were listed.
  std::stable_sort(c.setData.begin(), c.setData.end(),
                   [](const SetData& a, const SetData& b) { return a.ID < b.ID; });
  return c;
}
