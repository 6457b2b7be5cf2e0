#include "interface/interface_input.h"

#include <string>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/keys.h"
#include "foundation/mixer.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/thumbstick.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/faces.h"
#include "gameplay/run/game.h"
#include "interface/char_select_item.h"
#include "interface/menus.h"
#include "interface/phone_interface.h"

namespace {

constexpr double kPauseCornerHeight = 200;  // world units below the view's top

// Every widget under the pointer gets `focused`; the last one found is the frame's focused widget, so a
// character card beats any Element.
Widget* FocusPass(double px, double py) {
  Widget* found = nullptr;
  world().with<Element>([&](Element& e) {
    if (e.ignoreFor > 0) e.ignoreFor -= 1;
    if (!e.canBeFocused) return;
    e.focused = e.Contains(px, py);
    if (e.focused) found = &e;
  });
  // A card counts its own ignoreFor down.
  world().with<CharSelectItem>([&](CharSelectItem& c) {
    if (!c.canBeFocused) return;
    c.focused = c.Contains(px, py);
    if (c.focused) found = &c;
  });
  return found;
}

// A release that reached the phone screen: the page keeps it, or the screen turns one page.
void PhoneScreenRelease(const PhoneInterface& phone, double py) {
  World& w = world();
  const Frame* page = w.get<Frame>(phone.activeFrame);
  if (!page || !page->consumeInput) {
    MockupNextFrame();
    return;
  }
  const Camera* cam = w.single<Camera>();
  const double guiScale = cam && cam->guiScale > 0 ? cam->guiScale : 1;
  const bool aboveBand = py < w.view.y + w.view.h - phone.bottomHeight / guiScale;
  if (!aboveBand && !page->justScrolled && !page->scrolling) MockupNextFrame();
}

std::string RecordId(const Widget& w) { return w.value.record ? w.value.record->ID : std::string(); }

void ChooseCharacter(Widget& card) {
  const nlohmann::json stored = CfgGet("char-1");
  const std::string previous = stored.is_string() ? stored.get<std::string>() : std::string();
  const std::string chosen = RecordId(card);
  if (chosen.empty()) {
    Log("ButtonActivated: a character card without a character");
    return;
  }
  if (chosen == previous) return;
  CfgSet("char-1", chosen);  // reaches the file with the next save
  world().with<CharSelectItem>([&](CharSelectItem& c) {
    const std::string id = RecordId(c);
    c.isOn = id == chosen;
    // The new choice cheers for good, the old one looks up for half a second, the rest rest.
    if (id == chosen) {
      EmotionSet(c, EYES_PURCHASE, MOUTH_PICKUP, 0, true);
    } else if (id == previous) {
      EmotionSet(c, EYES_INTRO, MOUTH_INTRO, 30, true);
    } else {
      EmotionSet(c, EYES_DEFAULT, MOUTH_DEFAULT, 0, true);
    }
  });
}

void ChooseStickType(const Widget& card) {
  world().with<Thumbstick>([](Thumbstick& t) { t.ignoreFor = 5; });
  CfgSet("stickType", to_int(card.value.number), true);
  const int type = to_int(CfgNumber("stickType", 1));
  StickSetup(type, CfgNumber("stickSize", 0.9));
  bool again = false;
  world().with<Button>([&](Button& b) {
    if (b.ID != "stickType") return;
    const bool wasOn = b.isOn;
    b.isOn = type == to_int(b.value.number);
    again = again || (b.isOn && wasOn);
  });
  // Tapping the type already chosen confirms it on the phone's controls page.
  if (again && world().first<PhoneInterface>()) MockupNextFrame();
}

}  // namespace

bool InterfaceControls() {
  World& w = world();
  Game& game = the<Game>();
  if (game.ignoreInput > 0) {
    game.ignoreInput -= 1;
    return true;
  }

  if (InputKeyPressed(vk_escape) || InputKeyPressed(vk_backspace)) {
    // On the controls screen the back key goes back to the pause menu, as the pause corner does: resuming
    // from there would leave the screen up over the running game, its cards taking taps.
    if (MenuIsActive(MenuShowControls)) {
      PauseButtonPressed();
    } else {
      GameBack();
    }
  }

  const double px = mouse_x(), py = mouse_y();
  Widget* focused = FocusPass(px, py);
  Config& cfg = the<Config>();

  if (w.input.ButtonPressed(0)) {
    cfg.xTouch = px;
    cfg.yTouch = py;
    if (focused) return true;  // the thumbstick never sees a press on a widget
  }

  if (!w.input.ButtonReleased(0)) return false;

  const ViewRect& v = w.view;
  const double cornerBottom = v.y + kPauseCornerHeight;
  if (px > v.x + 0.75 * v.w && py < cornerBottom && cfg.yTouch < cornerBottom) {
    PauseButtonPressed();
    return true;
  }

  if (cfg.isScrolling) {
    cfg.isScrolling = false;  // the release ends a drag and clicks nothing
  } else if (focused && focused->clickCallback) {
    MenuItemInteract(*focused);
    return true;
  }

  if (PhoneInterface* phone = w.first<PhoneInterface>(); phone && phone->hideIn == 0 && !phone->hide) {
    PhoneScreenRelease(*phone, py);
    return true;
  }
  return false;
}

void InputDelay(int frames) { the<Game>().ignoreInput = frames; }

bool MenuItemInteract(Widget& widget) {
  Log("ID: " + widget.ID);
  if (widget.ignoreFor > 0) {
    widget.ignoreFor -= 1;
    return false;
  }
  if (!widget.interactive) return false;
  if (widget.locked) return widget.lockedCallback ? widget.lockedCallback(widget) : false;
  return widget.clickCallback ? widget.clickCallback(widget) : false;
}

bool ButtonActivated(Widget& widget) {
  widget.scaleBump = widget.actScaleBump;
  Log("ButtonActivated: " + widget.ID, true);
  const std::string& id = widget.ID;
  if (id == "character") {
    ChooseCharacter(widget);
  } else if (id == "controls") {
    MenuShow(MenuShowControls);
  } else if (id == "stickType") {
    ChooseStickType(widget);
  } else if (id == "sound") {
    SoundToggle();
    widget.isOn = CfgNumber("sound", 0) > 0;
    if (widget.isOn) Sound(sound_gem);  // a taste of the sound just turned on
  } else if (id == "music") {
    MusicToggle();
    widget.isOn = CfgNumber("music", 0) > 0;
  }
  return false;  // the default callback has no answer of its own
}

bool GuiItemIsHovered(const Widget& item, double margin) {
  const double px = mouse_x(), py = mouse_y();
  return px >= item.left - margin && px <= item.right + margin && py >= item.top - margin &&
         py <= item.bottom + margin;
}

void GameButtonActivated(GameButton&) { MenuHide(); }
