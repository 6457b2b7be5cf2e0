#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class World;

// Input read from a script, one JSON object a line, each applied at the start of its frame:
//   {"frame": 120, "press": "mouse", "x": 250, "y": 600}     (window pixels of the 500 x 800 window)
//   {"frame": 130, "move": "mouse", "x": 260, "y": 560}
//   {"frame": 140, "release": "mouse", "x": 260, "y": 560}   (x and y optional on a release)
//   {"frame": 200, "press": "key", "key": "P"}               (key names as SDL names them)
//   {"frame": 150, "press": "mouse", "button": "right", "x": 250, "y": 600}   (left unless told)
//   {"frame": 160, "wheel": 1}                                (one step of the mouse wheel: 1 up, -1 down)
//   {"frame": 0, "press": "gamepad", "button": "padu", "slot": 0}
// A gamepad event connects its slot; frame 0 applies before the room starts, so a pad scripted there is
// found at start. Blank lines and lines starting with # are ignored; other bad lines are logged and skipped.
class ScriptedInput {
 public:
  struct Event {
    enum class Action : uint8_t { Press, Move, Release, Roll };
    enum class Device : uint8_t { Mouse, Key, Gamepad, Wheel };
    uint64_t frame = 0;
    Action action = Action::Press;
    Device device = Device::Mouse;
    bool hasPoint = false;
    double x = 0, y = 0;
    std::string key;
    int button = 0, slot = 0;  // the mouse button (0 left, 1 right, 2 middle) or the gamepad's
    int wheel = 0;
  };

  // Adds the events of a script; returns how many lines were skipped.
  int Parse(std::string_view text, const std::function<void(const std::string&)>& log);
  // Applies every event of `frame`, in script order.
  void Apply(World& w, uint64_t frame) const;
  const std::vector<Event>& events() const { return events_; }
  // Whether the script works the mouse at `frame`: from the frame before a press to its release, and the
  // frame before and of a lone move or release. Another hand on the mouse lifts off for those frames, so a
  // scripted press lands on a button that was up.
  bool MouseDue(uint64_t frame) const;

 private:
  std::vector<Event> events_;  // by frame, script order within a frame
  struct Span {
    uint64_t from, to;
  };
  std::vector<Span> mouseSpans_;  // the frames MouseDue answers true for
};
