/*
 * Turns a text with one JSON object per line into input events and plays them into the world's
 * input frame by frame. Parse checks each line through ParseLine, keeps the good events and sorts
 * them by frame; Apply then finds a frame's events by binary search, which needs that order. A bad
 * line is skipped with a reason and does not stop the rest.
 */
#include "platform/sim/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/input.h"
#include "engine/json_parse.h"
#include "engine/world.h"

namespace {

// A name's place in this table is its button number, so the order must match the engine's gamepad
// button numbers.
const char* const kButtonNames[gp_button_count] = {"face1",    "face2",     "face3",     "face4",  "select",
                                                   "guide",    "start",     "stickl",    "stickr", "shoulderl",
                                                   "shoulderr", "padu",     "padd",      "padl",   "padr"};

// Writes `out` only when the key holds a finite number; a missing key, a string or an infinity
// gives false.
bool Number(const nlohmann::json& j, const char* key, double& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
  out = it->get<double>();
  return true;
}

// A whole number from lo to hi (hi from 0), checked before it is narrowed: 4294967296 is not 0.
bool WholeIn(const nlohmann::json& v, int64_t lo, int64_t hi, int64_t& out) {
  // Must come before the signed test, since the library counts unsigned numbers as integers too.
  // Values above INT64_MAX would turn negative if read as signed.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t(hi)) return false;
    out = int64_t(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    out = v.get<int64_t>();
  } else {
    // A number written with a fraction ends here, so 3.0 is refused as well as 3.5.
    return false;
  }
  return out >= lo && out <= hi;
}

// The event of one line, or the reason it is not one.
bool ParseLine(const nlohmann::json& j, ScriptedInput::Event& e, std::string& why) {
  using Event = ScriptedInput::Event;
  // The comma sets the reason and then yields false; the refusals below use the same form.
  if (!j.is_object()) return why = "not a JSON object", false;
  auto f = j.find("frame");
  int64_t n = 0;
  if (f == j.end() || !WholeIn(*f, 0, INT64_MAX, n)) return why = "\"frame\" must be a whole number from 0", false;
  e.frame = uint64_t(n);

  if (auto wh = j.find("wheel"); wh != j.end()) {
    if (j.contains("press") || j.contains("move") || j.contains("release"))
      return why = "a wheel line has no \"press\", \"move\" or \"release\"", false;
    // Compared at full width before it is narrowed to int, so 4294967297 is not taken for 1.
    if (!wh->is_number_integer() || (wh->get<long long>() != 1 && wh->get<long long>() != -1))
      return why = "\"wheel\" must be 1 (up) or -1 (down)", false;
    e.device = Event::Device::Wheel;
    e.action = Event::Action::Roll;
    e.wheel = wh->get<int>();
    return true;
  }

  std::string device;
  int actions = 0;
  for (auto [name, action] : {std::pair{"press", Event::Action::Press}, std::pair{"move", Event::Action::Move},
                              std::pair{"release", Event::Action::Release}}) {
    auto it = j.find(name);
    if (it == j.end()) continue;
    actions++;
    if (!it->is_string()) return why = std::string("\"") + name + "\" must name a device", false;
    device = it->get<std::string>();
    e.action = action;
  }
  // With two actions on a line the loop has kept only the later one, so the count is what refuses
  // the line.
  if (actions != 1) return why = "needs exactly one of \"press\", \"move\", \"release\"", false;

  if (device == "mouse") {
    e.device = Event::Device::Mouse;
    // A release may leave out its point and then lifts the button wherever the pointer is. With
    // only one of the two numbers present, hasPoint is false and the point is ignored.
    e.hasPoint = Number(j, "x", e.x) && Number(j, "y", e.y);
    if (!e.hasPoint && e.action != Event::Action::Release) return why = "a mouse event needs numbers \"x\" and \"y\"", false;
    if (auto b = j.find("button"); b != j.end()) {
      static const char* const kMouseButtons[] = {"left", "right", "middle"};
      // A button that is not a string gets the same end marker as an unknown name, so one test
      // refuses both.
      auto it = b->is_string() ? std::find(std::begin(kMouseButtons), std::end(kMouseButtons), b->get<std::string>())
                               : std::end(kMouseButtons);
      if (it == std::end(kMouseButtons)) return why = "a mouse \"button\" is \"left\", \"right\" or \"middle\"", false;
      e.button = int(it - std::begin(kMouseButtons));
    }
  } else if (device == "key") {
    e.device = Event::Device::Key;
    if (e.action == Event::Action::Move) return why = "a key does not move", false;
    auto k = j.find("key");
    if (k == j.end() || !k->is_string() || k->get<std::string>().empty()) return why = "a key event needs \"key\"", false;
    e.key = k->get<std::string>();
  } else if (device == "gamepad") {
    e.device = Event::Device::Gamepad;
    if (e.action == Event::Action::Move) return why = "a gamepad button does not move", false;
    auto b = j.find("button");
    // A number from 0 to 14 is taken as it is, and a string is looked up by name: "padu" is the
    // twelfth name, so button 11. A number out of range, such as 15, matches neither and falls to
    // the error.
    if (b != j.end() && WholeIn(*b, 0, gp_button_count - 1, n)) {
      e.button = int(n);
    } else if (b != j.end() && b->is_string()) {
      auto it = std::find(std::begin(kButtonNames), std::end(kButtonNames), b->get<std::string>());
      if (it == std::end(kButtonNames)) return why = "unknown gamepad button " + b->dump(), false;
      e.button = int(it - std::begin(kButtonNames));
    } else {
      return why = "a gamepad event needs \"button\" (0 to 14 or a name such as \"padu\")", false;
    }
    if (auto s = j.find("slot"); s != j.end()) {
      if (!WholeIn(*s, 0, kGamepadSlots - 1, n)) return why = "\"slot\" must be 0 to 3", false;
      e.slot = int(n);
    }
  } else {
    return why = "unknown device \"" + device + "\" (mouse, key or gamepad)", false;
  }
  return true;
}

}  // namespace

// Returns how many lines were skipped. Events are added to those already held, so scripts parsed
// one after another merge into one timeline. Line numbers in the log start at 1 and count blank
// and comment lines.
int ScriptedInput::Parse(std::string_view text, const std::function<void(const std::string&)>& log) {
  int skipped = 0, lineNo = 0;
  size_t start = 0;
  // A text that ends in a newline gives one more, empty line here, which is passed over as blank.
  // The last line sets `start` to one past the size, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    lineNo++;
    // Carriage returns count as blank, so an empty line in a file with Windows line ends is not
    // reported as bad.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    Event e;
    std::string why;
    const std::optional<nlohmann::json> j = JsonParse(line, &why);
    if (!j) {
      why = "not JSON (" + why + ")";
    } else if (ParseLine(*j, e, why)) {
      events_.push_back(std::move(e));
      continue;
    }
    skipped++;
    if (log) log("Input line " + std::to_string(lineNo) + " skipped: " + why);
  }
  // Stable, so events of the same frame stay in the order they were written: a press and a release
  // in one frame must not swap.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return skipped;
}

// Keeps no place between calls, so frames may be asked for in any order, and asking twice plays
// the same events twice.
void ScriptedInput::Apply(World& w, uint64_t frame) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Event& e, uint64_t f) { return e.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) {
    const Event& e = *it;
    const bool down = e.action == Event::Action::Press;
    switch (e.device) {
      case Event::Device::Mouse:
        // The pointer moves before the button changes, so a press lands on its own point and not
        // on the previous one.
        if (e.hasPoint) w.input.SetMouse(e.x, e.y);
        if (e.action != Event::Action::Move) w.input.SetButton(e.button, down);
        break;
      case Event::Device::Wheel: w.input.SetWheel(e.wheel); break;
      case Event::Device::Key: w.input.SetKey(e.key, down); break;
      case Event::Device::Gamepad:
        // A slot is connected by the first event that names it, so a script needs no line for
        // plugging the gamepad in.
        if (!w.input.GamepadConnected(e.slot)) w.input.SetGamepadConnected(e.slot, true);
        w.input.SetGamepadButton(e.slot, e.button, down);
        break;
    }
  }
}
