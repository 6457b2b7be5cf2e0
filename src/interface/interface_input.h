#pragma once
#include "interface/widgets.h"

class GameButton;

// The interface's input pass, once a frame from the game object's begin step: the input delay, the back
// keys, widget focus, and a release routed to the pause corner, a widget click or the phone screen.
// True when the interface took this frame's input (the in-run keys and the thumbstick then skip it).
bool InterfaceControls();
// Swallows all input for that many frames.
void InputDelay(int frames);

// A click on a widget: refused while it still ignores clicks or is not interactive; a locked widget runs
// its lockedCallback instead of its clickCallback. The callback's answer, or false.
bool MenuItemInteract(Widget& widget);
// (ButtonActivated, the default click callback, is declared with the widgets.)

// Whether the pointer lies within margin of the widget's box (world units).
bool GuiItemIsHovered(const Widget& item, double margin);

// The in-world game button's action: every shown menu leaves and the thumbstick becomes active.
void GameButtonActivated(GameButton& button);
