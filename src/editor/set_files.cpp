#include "editor/set_files.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "engine/json_parse.h"
#include "engine/world.h"
#include "foundation/files.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"

using nlohmann::json;

namespace {

// The base line before any editor exists (the editor's own `y` starts there).
constexpr double kBaseLine = -2048;
// Texts this short are no set (an empty list "[]" or nothing at all) and are left alone.
constexpr size_t kLeastFileText = 5;

// A game number as an int: rounded, and held inside the int range (NaN gives 0).
int WholeOf(double v) {
  if (!std::isfinite(v)) return v > 0 ? std::numeric_limits<int>::max() : v < 0 ? std::numeric_limits<int>::min() : 0;
  const double r = std::round(v);
  if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(r);
}

double BaseLine() {
  Editor* e = EditorInstance();
  return e ? e->y : kBaseLine;
}

enum class FileState { absent, unusable, read };

struct EditorFile {
  FileState state = FileState::absent;
  json value;
};

// One of the editor's files: absent when missing or too short to hold a set; unusable when it cannot be
// read, is too large or is not JSON.
EditorFile ReadEditorFile(const char* name) {
  if (!FileExists(name)) return {};
  std::error_code ec;
  const auto size = std::filesystem::file_size(DataPath(name), ec);
  if (ec) {
    Log(std::string(name) + ": cannot be read (" + ec.message() + ")");
    return {FileState::unusable, {}};
  }
  if (size > kMaxDataFileBytes) {
    Log(std::string(name) + ": " + std::to_string(size) + " bytes, more than an editor file can be");
    return {FileState::unusable, {}};
  }
  const std::string text = FileRead(name);
  if (text.size() <= kLeastFileText) return {};
  std::string error;
  std::optional<json> value = JsonParse(text, &error);
  if (!value) {
    Log(std::string(name) + ": not JSON (" + error + ")");
    return {FileState::unusable, {}};
  }
  return {FileState::read, std::move(*value)};
}

// A file that was not taken whole is kept aside before anything can be written over it; when that
// fails, the editor does not write the file at all this session.
void KeepAside(const char* name, bool& blocked) {
  if (!FileMoveAside(name)) blocked = true;
}

// The object records a parsed draft holds.
size_t CountRecords(const json& list) { return list.is_array() ? list.size() : 0; }

std::shared_ptr<SetData> SetFromObjectList(const json& list, std::string_view where, size_t& dropped) {
  auto set = std::make_shared<SetData>(0, 0);
  for (size_t i = 0; i < list.size(); i++) {
    if (int(set->objects.size()) == kMaxRecordsPerSet) {
      Log(std::string(where) + ": more than " + std::to_string(kMaxRecordsPerSet) + " object records, the rest dropped");
      break;
    }
    if (auto o = ObjDataFromJson(list[i], std::string(where) + " record " + std::to_string(i)))
      set->objects.push_back(std::move(*o));
  }
  dropped = list.size() - set->objects.size();
  return set;
}

// A set record from outside: its ID a number and its objects a list, or nothing.
std::shared_ptr<SetData> SetFromRecord(const json& j, std::string_view where, size_t& dropped) {
  auto id = j.find("ID");
  auto objects = j.find("objects");
  if (id == j.end() || !id->is_number() || objects == j.end() || !objects->is_array()) {
    Log(std::string(where) + ": not a set record (it needs a number \"ID\" and a list \"objects\")");
    return nullptr;
  }
  auto s = SetDataFromJson(j, where);
  if (!s) return nullptr;
  dropped = objects->size() - s->objects.size();
  return std::make_shared<SetData>(std::move(*s));
}

bool IsEditObject(const Object& o) { return o.inEdit && !o.isPart && o.editable; }

}  // namespace

ObjData::ObjData(const Object& inst, int setId) {
  name = inst.object_name();
  x = RecordX(ObjGetX(inst));
  // Height above the base line; an object below it keeps its side as a negative height.
  y = BaseLine() - ObjGetY(inst);
  dir = inst.dir < 0 ? -1 : 1;
  moveDir = inst.moveDir < 0 ? -1 : 1;
  angle = inst.eAngle;
  type = inst.subType;
  size = inst.size;
  set = setId;
  sid = inst.sid;
  seq = inst.seq;
  const Object* host = world().get<Object>(inst.hookedTo);
  hookId = host ? host->sid : 0;
  p1 = WholeOf(inst.param1);
  p2 = WholeOf(inst.param2);
}

double ObjGetX(const Object& inst) {
  if (const auto* m = dynamic_cast<const Mine*>(&inst); m && &inst.kind() == world().kinds.find<Mine>() &&
                                                          inst.subType == 2)
    return m->xPin;
  return inst.x;
}

double ObjGetY(const Object& inst) {
  if (const auto* m = dynamic_cast<const Mine*>(&inst); m && &inst.kind() == world().kinds.find<Mine>() &&
                                                          inst.subType == 2)
    return m->yPin;
  return inst.y;
}

double RecordX(double worldX) {
  // A stored fraction comes back as a world x a hair off its hundredth (0.29 x 1200 / 1200 x 100 is
  // 28.999999999999996); the allowance keeps such a value on its hundredth, so saves never drift.
  constexpr double kAllowance = 1e-6;
  return std::floor(worldX / kRecordWidth * 100 + kAllowance) / 100;
}

int EditorGetNextSetId() {
  Editor* e = EditorInstance();
  if (!e) return 1;
  e->nextSetId = 1;
  for (const auto& s : e->sets)
    if (s && s->ID >= e->nextSetId) e->nextSetId = s->ID == std::numeric_limits<int>::max() ? s->ID : s->ID + 1;
  return e->nextSetId;
}

void EditorLoadAllSets() {
  Editor* e = EditorInstance();
  if (!e) return;
  EditorFile f = ReadEditorFile(kSetsFile);
  if (f.state == FileState::unusable) {
    KeepAside(kSetsFile, e->setsFileBlocked);
  } else if (f.state == FileState::read) {
    if (!f.value.is_array()) {
      Log(std::string(kSetsFile) + ": not a list of sets");
      KeepAside(kSetsFile, e->setsFileBlocked);
    } else {
      std::vector<std::shared_ptr<SetData>> sets;
      size_t dropped = 0;
      for (size_t i = 0; i < f.value.size(); i++) {
        size_t lost = 0;
        auto s = f.value[i].is_object()
                     ? SetFromRecord(f.value[i], std::string(kSetsFile) + " entry " + std::to_string(i), lost)
                     : nullptr;
        if (!s) {
          if (!f.value[i].is_object()) Log(std::string(kSetsFile) + " entry " + std::to_string(i) + ": not a set record");
          dropped++;
          continue;
        }
        dropped += lost;
        sets.push_back(std::move(s));
      }
      e->sets = std::move(sets);
      // What was left out is kept in the file set aside; the next save writes what was read.
      if (dropped > 0) {
        Log(std::string(kSetsFile) + ": " + std::to_string(dropped) + " records could not be read");
        KeepAside(kSetsFile, e->setsFileBlocked);
      }
    }
  }
  EditorGetNextSetId();
  // The set made with the editor took ID 1 before the list was known; it must not replace a stored set.
  if (e->dataIsInitial && e->data) e->data->ID = e->nextSetId;
}

void EditorSetDataFromDraft() {
  Editor* e = EditorInstance();
  if (!e) return;
  EditorFile f = ReadEditorFile(kDraftFile);
  if (f.state == FileState::absent) return;
  size_t records = 0;
  bool ok = false;
  if (f.state == FileState::read) {
    records = CountRecords(f.value.is_object() && f.value.contains("objects") ? f.value["objects"] : f.value);
    ok = EditorSetData(f.value, kDraftFile);
  }
  if (!ok || (e->data && e->data->objects.size() < records)) {
    if (ok) Log(std::string(kDraftFile) + ": " + std::to_string(records - e->data->objects.size()) + " records could not be read");
    KeepAside(kDraftFile, e->draftFileBlocked);
  }
}

bool EditorSetData(const json& value, std::string_view where) {
  Editor* e = EditorInstance();
  if (!e) return false;
  size_t dropped = 0;
  if (value.is_array()) {
    auto set = SetFromObjectList(value, where, dropped);
    if (set->objects.empty() && !value.empty()) {
      Log(std::string(where) + ": none of the " + std::to_string(value.size()) + " object records could be read");
      return false;
    }
    e->data = std::move(set);
    e->index = -1;
  } else if (value.is_object()) {
    auto set = SetFromRecord(value, where, dropped);
    if (!set) return false;
    e->data = std::move(set);
    EditorUpdateIndex();
  } else {
    Log(std::string(where) + ": neither a set nor a list of objects");
    return false;
  }
  e->dataIsInitial = false;
  return true;
}

bool EditorUpdateIndex() {
  Editor* e = EditorInstance();
  if (!e || !e->data) return false;
  for (size_t i = 0; i < e->sets.size(); i++)
    if (e->sets[i] && e->sets[i]->ID == e->data->ID) {
      e->index = int(i);
      return true;
    }
  return false;
}

bool EditorSaveSet(const std::shared_ptr<SetData>& set) {
  Editor* e = EditorInstance();
  if (!e || !set) return false;
  for (auto& s : e->sets)
    if (s && s->ID != 0 && s->ID == set->ID) {
      s = set;
      return true;
    }
  e->sets.push_back(set);
  return true;
}

bool EditorSaveData() {
  Log("EditorSaveData");
  Editor* e = EditorInstance();
  if (!e || !e->data) return false;
  SetData& d = *e->data;
  // Counted now, so two sets numbered in one session never share an ID.
  if (d.ID == 0) d.ID = EditorGetNextSetId();
  d.objects.clear();
  world().with<Object>([&](Object& o) {
    if (!IsEditObject(o)) return;
    if (int(d.objects.size()) == kMaxRecordsPerSet) return;
    d.objects.emplace_back(o, d.ID);
  });
  EditorSaveSet(e->data);
  e->dataIsInitial = false;

  bool ok = true;
  auto write = [&](const char* name, bool blocked, const json& value) {
    if (blocked) {
      Log(std::string(name) + " was not written: the unreadable file could not be kept aside");
      ok = false;
      return;
    }
    if (!JsonSave(name, value)) ok = false;
  };
  write(kDraftFile, e->draftFileBlocked, SetDataToJson(d));
  json list = json::array();
  for (const auto& s : e->sets)
    if (s) list.push_back(SetDataToJson(*s));
  write(kSetsFile, e->setsFileBlocked, list);
  e->saved = ok;
  e->status = ok ? "" : "SAVE FAILED!";
  if (!ok) Log("EditorSaveData: the set was not saved");
  return ok;
}

std::string EditorGetDataString() {
  Editor* e = EditorInstance();
  if (!e || !e->data) return "[]";
  EditorSaveData();
  return SetDataToJson(*e->data).dump();
}

json ParseClipboardText(const std::string& text) {
  if (text.size() > kMaxClipboardBytes) {
    Log("Paste refused: " + std::to_string(text.size()) + " bytes, more than a set can be");
    return json(json::value_t::discarded);
  }
  return JsonParse(text).value_or(json(json::value_t::discarded));
}

bool EditorCopyToClipboard() {
  const std::string text = EditorGetDataString();
  if (!world().clipboard->SetText(text)) {
    Log("Copy: the clipboard did not take the set");
    if (Editor* e = EditorInstance()) e->status = "COPY FAILED!";
    return false;
  }
  Log("Copy: " + std::to_string(text.size()) + " bytes");
  return true;
}

bool EditorPasteFromClipboard() {
  Editor* e = EditorInstance();
  if (!e) return false;
  const std::string text = world().clipboard->GetText();
  // The size only: the clipboard may hold anything the user copied anywhere.
  Log("Paste: " + std::to_string(text.size()) + " bytes");
  const json value = ParseClipboardText(text);
  if (value.is_discarded()) {
    if (text.size() <= kMaxClipboardBytes) Log("Paste refused: not JSON");
    e->status = "PASTE REFUSED!";
    return false;
  }
  if (!EditorSetData(value, "paste")) {
    e->status = "PASTE REFUSED!";
    return false;
  }
  e->status = "";
  EditorSpawnFromData();
  return true;
}
