#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "catalogue/set_records.h"
#include "editor/editor.h"
#include "editor/set_files.h"
#include "platform/sdl/sdl_clipboard.h"
#include "support/world_fixture.h"

namespace {

// The window's clipboard on SDL's offscreen video driver: a set copied with Ctrl+C's routine comes back
// whole through SDL, and pastes as the same set.
class SdlClipboardTest : public GameTest {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    StartGame();
    RunFrames(1);
    w.clipboard = &clipboard;
  }
  void TearDown() override {
    w.ResetServices();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlClipboard clipboard;
};

TEST_F(SdlClipboardTest, ACopiedSetPastesBackThroughSdl) {
  std::ofstream(DataFile("editor.txt"))
      << R"({"ID":4,"difficulty":3,"objects":[{"name":"Gem","x":0.57,"y":200,"dir":1,"moveDir":1,"angle":0,"type":-1,"set":4,"sid":1}]})";
  StartEditor();
  RunFrames(1);
  ASSERT_TRUE(EditorCopyToClipboard());
  const std::string copied = clipboard.GetText();
  EXPECT_EQ(copied, SetDataToJson(*EditorInstance()->data).dump());
  EditorNewSet();
  ASSERT_TRUE(EditorPasteFromClipboard());
  EXPECT_EQ(EditorInstance()->data->ID, 4);
  EXPECT_EQ(EditorGetDataString(), copied);
}

}  // namespace
