/*
 * Drives the editor through simulated input and whole frames, or places objects and writes files
 * directly where a test needs no clicks.
 */
#include "editor_fixture.h"

#include <fstream>

#include "gameplay/world/object.h"

void EditorTest::SetUp() {
  StartGame();
  RunFrames(1);
  StartEditor();
  the<Camera>().useLerp = false;
  RunFrames(3);
}

void EditorTest::Tap(const std::string& key, const std::string& modifier) {
  // The modifier goes down before the key and up after it, so the key is never down without it.
  if (!modifier.empty()) w.input.SetKey(modifier, true);
  w.input.SetKey(key, true);
  RunFrames(1);
  w.input.SetKey(key, false);
  if (!modifier.empty()) w.input.SetKey(modifier, false);
  RunFrames(1);
}

void EditorTest::PointAt(double wx, double wy) {
  const ViewRect& v = w.view;
  // Undoes the view's scaling: the middle of the view lands on windowWidth / 2.
  w.input.SetMouse((wx - v.x) * w.windowWidth / v.w, (wy - v.y) * w.windowHeight / v.h);
}

void EditorTest::ClickAt(double wx, double wy) {
  PointAt(wx, wy);
  w.input.SetButton(0, true);
  RunFrames(1);
  w.input.SetButton(0, false);
  RunFrames(1);
}

int EditorTest::EditObjects() {
  int n = 0;
  w.with<Object>([&](Object& o) { n += o.inEdit ? 1 : 0; });
  return n;
}

Object* EditorTest::Placed(int palette, double wx, double wy) {
  editor().selected = palette;
  return EditorPlace(wx, wy, editor().objects[size_t(palette)]);
}

void EditorTest::WriteData(const std::string& name, const std::string& text) {
  std::ofstream(DataFile(name), std::ios::binary) << text;
}
