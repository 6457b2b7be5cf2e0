// Set records from outside, read the ways the editor reads them: the input pasted from the clipboard
// (and the set spawned onto the field), and the same text as the editor's "sets.txt" and "editor.txt".
// Every set taken writes back and reads again as the same record.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "editor/set_files.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "fuzz_world.h"
#include "gameplay/run/game.h"

namespace {

void ExpectRoundTrip(const std::shared_ptr<SetData>& set) {
  if (!set) return;
  const nlohmann::json written = SetDataToJson(*set);
  const auto back = SetDataFromJson(written, "written");
  if (!back || SetDataToJson(*back) != written) std::abort();
}

// The editor as the last input left it, back to a fresh session's: no stored sets, a new empty set.
void Reset(Editor& e) {
  e.sets.clear();
  e.data = std::make_shared<SetData>(1, 0);
  e.index = -1;
  e.dataIsInitial = true;
  e.setsFileBlocked = e.draftFileBlocked = false;
  e.status.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = FuzzWorld();
  static Editor* editor = [] {
    StartEditor();
    return EditorInstance();
  }();
  const std::string text(FuzzText(data, size));

  Reset(*editor);
  ClearDataFolder();
  w.clipboard->SetText(text);
  if (EditorPasteFromClipboard()) {
    ExpectRoundTrip(editor->data);
    // Test play of the pasted set: its objects spawned for a run and stepped for a few frames.
    EditorStartTesting();
    for (int f = 0; f < 3; f++)
      if (!w.Frame()) std::abort();
    EditorStopTesting();
  }
  GameClear();
  if (!w.Frame()) std::abort();  // frees what was spawned

  Reset(*editor);
  if (!FileWrite(kSetsFile, text) || !FileWrite(kDraftFile, text)) std::abort();
  EditorLoadAllSets();
  EditorSetDataFromDraft();
  for (const auto& set : editor->sets) ExpectRoundTrip(set);
  ExpectRoundTrip(editor->data);
  return 0;
}
