#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class Object;
struct SetData;

// The editor's files in the data folder: every stored set, and the set being edited at the last save.
inline constexpr const char* kSetsFile = "sets.txt";
inline constexpr const char* kDraftFile = "editor.txt";
// The width that record positions are fractions of, whatever width the playfield has now.
inline constexpr double kRecordWidth = 1200;
// Clipboard text beyond this is not read at all.
inline constexpr size_t kMaxClipboardBytes = 1u << 20;

// The point a record stores for an object: a rotating mine's pin, anything else's position.
double ObjGetX(const Object& inst);
double ObjGetY(const Object& inst);
// A world x as a record's fraction of the width, floored to hundredths. Reading the stored fraction back
// and storing it again gives the same fraction.
double RecordX(double worldX);

// Reads "sets.txt" into the editor's list and recounts the next set ID. A file that is present but
// unusable is moved aside (NAME.bad) and the list stays as it was.
void EditorLoadAllSets();
// Reads "editor.txt" as the current set, the same way.
void EditorSetDataFromDraft();
// Makes a parsed value the current set: a list of object records becomes a new set with ID 0, a set
// record the current set itself. False (nothing changed) for any other value or a record that does not
// read as a set; `where` names the source in log lines.
bool EditorSetData(const nlohmann::json& value, std::string_view where = "paste");
bool EditorUpdateIndex();
int EditorGetNextSetId();
// Collects the edit objects into the current set, files it and writes both files. False (and logged, and
// `saved` left false) when a file could not be written.
bool EditorSaveData();
bool EditorSaveSet(const std::shared_ptr<SetData>& set);
// Saves, then gives the current set as JSON text; "[]" without an editor.
std::string EditorGetDataString();
// Clipboard text read as JSON, refused unread when it is over the size cap; discarded when not JSON.
nlohmann::json ParseClipboardText(const std::string& text);
// Ctrl+C: saves and puts the set on the clipboard. Ctrl+V: the clipboard's set (or bare list of object
// records) becomes the current set and is spawned over what is on the field; text that is too large, not
// JSON or not a set changes nothing and says so in the editor's status.
bool EditorCopyToClipboard();
bool EditorPasteFromClipboard();
