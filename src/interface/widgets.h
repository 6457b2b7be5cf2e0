#pragma once
#include <memory>
#include <string>

#include "engine/instance.h"
#include "interface/menu_builder.h"

struct ItemData;
class Widget;

// What a tap on a widget runs; it answers whatever its screen wants the click to report.
using WidgetCallback = bool (*)(Widget& widget);

// The default click callback (interface_input.cpp).
bool ButtonActivated(Widget& widget);

// A routine a menu item runs: given the item (or nullptr, for the routines that take only the data) and
// the item's data.
using WidgetScript = void (*)(Widget* item, const nlohmann::json& args);

// A widget's payload: a number (a stick type, a checkbox's value), a catalogue record (an item, a
// character), a routine to run or a menu to open (menu items).
struct WidgetValue {
  double number = 0;
  std::shared_ptr<ItemData> record;
  WidgetScript script = nullptr;
  MenuBuilder builder;
};

// What the interface input and the click routines see of anything the player can tap: every Element
// and the character cards, which are characters rather than widgets. The box is in world units.
class Widget {
 public:
  virtual ~Widget() = default;

  bool interactive = true;   // clicks are refused while false
  bool canBeFocused = true;  // hit-tested only while true
  bool focused = false;      // the pointer lies inside the box this frame
  bool locked = false;       // a click runs lockedCallback instead
  int ignoreFor = 0;         // frames during which clicks are refused
  bool isOn = false;         // on, or chosen
  std::string ID = "NONE";   // the role the default click callback acts on
  WidgetCallback clickCallback = ButtonActivated;
  WidgetCallback lockedCallback = nullptr;
  WidgetValue value;
  double left = 0, right = 0, top = 0, bottom = 0;
  double scaleBump = 0;       // extra scale of the tap feedback, eased back to 0
  double actScaleBump = 0.3;  // the bump a tap gives

  bool Contains(double px, double py) const { return px >= left && px <= right && py >= top && py <= bottom; }
};

// The parent of every tappable widget. It pops in from scale 0 and eases a tap's bump away; its box
// follows its position but not its scale.
class Element : public Instance, public Widget {
 public:
  void EndStep() override;
  void Draw() override {}  // a widget that shows itself in the world pass says so; the base draws nothing

  bool active = true;  // children give it meaning (a page's shown flag)
  bool hide = false;   // leaving (a menu slides out)
  std::string title;
  double width = 64, height = 64;
  double scale = 0, scaleTarget = 1;
  double scaleBumpDecay = 0.05;  // per frame
  double finalScale = 0;         // scale + scaleBump, the drawn image scale
};

// The plain tap button: its sprite, or a square with a caption; grey while off.
class Button : public Element {
 public:
  void Create() override;
  void Step() override;
  void DrawEnd() override;
};

// A card showing one thumbstick type (value 0 fixed, 1 placed at the touch, 2 following the finger) as a
// small phone with a demo stick working on it.
class ControlsSelect : public Button {
 public:
  void Create() override;
  void Step() override;
  void DrawEnd() override;

  double stickAngle = 0;  // degrees
  double stickScale = 0.4;
  double stickRad = 51.2;  // knob travel before scaling: 128 x stickScale
  double stickDist = 0;    // knob extension, 0 to 1
  double angleSpd = 0;     // degrees per frame
  double angleDir = 1;
  int stickFreeze = 0;  // frames the demo holds still
  double xStick = 0, yStick = 0;
  double alpha = 0;
  int step = 0;                 // the demo's frame counter
  double xCard = 0, yCard = 0;  // where the card stood at its last step: the demo stick moves with the card
};
