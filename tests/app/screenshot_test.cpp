#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/draw.h"
#include "engine/world.h"
#include "foundation/draw_helpers.h"
#include "foundation/thumbstick.h"
#include "foundation/camera.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/worm.h"
#include "gameplay/run/set_spawner.h"
#include "interface/chat_bubble.h"
#include "interface/game_button.h"
#include "interface/interface_input.h"
#include "interface/phone_interface.h"
#include "foundation/settings.h"
#include "interface/snack_bar.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sim/scripted_input.h"
#include "support/shots.h"
#include "support/world_fixture.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// The space colour behind everything.
constexpr SDL_Color kSpace{0x0d, 0x0b, 0x1f, 255};

struct Png {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};
  SDL_Color at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  bool isSpace(int x, int y) const {
    const SDL_Color c = at(x, y);
    return std::abs(c.r - kSpace.r) < 4 && std::abs(c.g - kSpace.g) < 4 && std::abs(c.b - kSpace.b) < 4;
  }
};

Png Load(const fs::path& file) {
  Png png;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (raw) {
    png.s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
  }
  return png;
}

// A label drawn over the view, to see the fonts rasterise headless.
class Label : public Instance {
 public:
  void DrawGui() override {
    draw_set_font(font_score);
    draw_set_halign(HAlign::Center);
    draw_set_colour(c_white);
    draw_stroked_transformed(world().guiWidth / 2, 300, "SKYSHAFT", 1.2);
    draw_set_font(font0);
    draw_stroked(world().guiWidth / 2, 500, "Climb!");
    draw_set_halign(HAlign::Left);
  }
};

class ScreenshotTest : public GameTest {
 protected:
  void SetUp() override { SDL_Init(0); }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(ScreenshotTest, TheViewWithItsSideWallsAndText) {
  StartGame();
  ClearField(GAME_WAITING);  // an empty shaft
  w.kinds.add<Label>("Label");
  w.create<Label>(0, 0);
  RunFrames(10);
  const fs::path file = ShotPath(dataDir_, "view_walls.png");
  ASSERT_TRUE(SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str()));
  const Png png = Load(file);
  ASSERT_TRUE(png.s);
  ASSERT_EQ(png.s->w, 500);
  ASSERT_EQ(png.s->h, 800);
  // At zoom 1.2 the view spans x -120 to 1320: the rock of the walls covers about 7 to 50 pixels in.
  for (int y : {50, 400, 750}) {
    EXPECT_FALSE(png.isSpace(25, y)) << "left wall at y " << y;
    EXPECT_FALSE(png.isSpace(474, y)) << "right wall at y " << y;
    EXPECT_TRUE(png.isSpace(250, y + 20)) << "open shaft at y " << y;
  }
  const SDL_Color beyond = png.at(2, 400);
  // Beyond the wall: the side fill's dark rock (channel sums 70 to 112), not the clear colour (55).
  EXPECT_GT(beyond.r + beyond.g + beyond.b, 65) << "beyond the wall: the side fill";
  EXPECT_LT(beyond.r + beyond.g + beyond.b, 120) << "beyond the wall: the side fill";
  // The title's letters (drawn from GUI y 300, window y 150, down): white cores in that band.
  int bright = 0;
  for (int y = 150; y < 200; y++)
    for (int x = 100; x < 400; x++)
      if (png.at(x, y).r > 200 && png.at(x, y).b > 200) bright++;
  EXPECT_GT(bright, 500) << "the title text is drawn";
  EXPECT_TRUE(png.isSpace(250, 120)) << "and nothing above it";
}

TEST_F(ScreenshotTest, TheThumbstickSitsWhereThePressBegan) {
  StartGame();
  GameStateSet("running");
  Thumbstick* t = w.create<Thumbstick>(0, 0);
  RunFrames(40);
  t->alpha = 1;  // drawn at full strength so the picture can be read; play shows it at 0.2
  ScriptedInput script;
  script.Parse(R"({"frame": 1, "press": "mouse", "x": 150, "y": 560}
{"frame": 2, "move": "mouse", "x": 180, "y": 540})",
               {});
  const uint64_t base = w.frame;
  for (int f = 1; f <= 3; f++) {
    script.Apply(w, w.frame - base + 1);
    RunFrames(1);
    t->alpha = 1;
  }
  const fs::path file = ShotPath(dataDir_, "thumbstick.png");
  ASSERT_TRUE(SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str()));
  const Png png = Load(file);
  ASSERT_TRUE(png.s);
  // The base ring is 288 px at 0.9 in GUI units, 84 window pixels across: centred on the press.
  EXPECT_FALSE(png.isSpace(150 - 30, 560)) << "base left of the press";
  EXPECT_FALSE(png.isSpace(150, 560 + 30)) << "base below the press";
  EXPECT_TRUE(png.isSpace(150 - 50, 560)) << "outside the rim";
  // The knob (yellow) has moved up and right toward the finger.
  const SDL_Color knob = png.at(150 + int(t->length / 3.1 * 0.83), 560 - int(t->length / 3.1 * 0.55));
  EXPECT_GT(knob.r, 200);
  EXPECT_GT(knob.g, 150);
  EXPECT_LT(knob.b, 120) << "yellow knob toward the finger";
  EXPECT_TRUE(png.isSpace(400, 200)) << "nothing elsewhere";
}

// The worm's skin and its shade, which nothing else in the shaft wears.
bool IsWorm(SDL_Color c) {
  auto near = [&](int r, int g, int b) { return std::abs(c.r - r) < 14 && std::abs(c.g - g) < 14 && std::abs(c.b - b) < 14; };
  return near(0xc9, 0x56, 0x7a) || near(0x8a, 0x2f, 0x55);
}

TEST_F(ScreenshotTest, TheWormRisesIntoView) {
  StartGame();
  ClearField(GAME_RUNNING);  // the run's own worm goes with the field
  Player* p = w.create<Player>(600, -1024);
  the<Camera>().track = p->handle();
  WormStart();
  // Rows of the picture (every other one) crossed by a broad band of worm: its highest, or -1 for none.
  auto wormTop = [&](const char* name) {
    const fs::path file = ShotPath(dataDir_, name);
    EXPECT_TRUE(SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str()));
    const Png png = Load(file);
    for (int y = 0; png.s && y < png.s->h; y += 2) {
      int n = 0;
      for (int x = 0; x < png.s->w; x += 2) n += IsWorm(png.at(x, y));
      if (n >= 30) return y;
    }
    return -1;
  };
  RunFrames(60);  // still waiting 2048 below the player
  EXPECT_EQ(wormTop("worm_waiting.png"), -1);
  RunFrames(90);  // the entry: risen with open fangs
  const int top = wormTop("worm_rising.png");
  EXPECT_GT(top, 500) << "from below: the head fills the bottom of the view";
  EXPECT_LT(top, 780);
}

TEST_F(ScreenshotTest, ThePresenterTintsTurnsMirrorsAddsAndAligns) {
  const int white = w.sprites.Find("sprite_white_64"), wall = w.sprites.Find("wallTiles");
  DrawList list;
  list.Clear(c_black);
  list.BeginGui(500, 800);  // one GUI unit a pixel
  list.Sprite(white, 0, 100, 100, 1, 1, 0, 0x0000FF, 1);   // tinted red
  list.Sprite(white, 0, 300, 100, 1, 1, 45, c_white, 0.5);  // turned about its top-left corner, half seen
  list.Sprite(wall, 0, 200, 300, -1, 1, 0, c_white, 1);     // mirrored: reaches left of its origin
  list.Rect(100, 600, 200, 700, 0xFF0000, 1, false);        // blue
  list.SetBlend(BlendMode::Add);
  list.Sprite(white, 0, 120, 620, 1, 1, 0, 0x0000FF, 1);    // red added on blue
  list.SetBlend(BlendMode::Normal);
  TextStyle right;
  right.halign = HAlign::Right;
  list.Text(right, 480, 720, "MMMM");
  const fs::path file = ShotPath(dataDir_, "presenter.png");
  ASSERT_TRUE(SaveDrawListPng(list, w.sprites, 500, 800, file.c_str()));
  const Png png = Load(file);
  ASSERT_TRUE(png.s);
  auto is = [&](int x, int y, int r, int g, int b) {
    const SDL_Color c = png.at(x, y);
    return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
  };
  EXPECT_TRUE(is(130, 130, 255, 0, 0)) << "tint";
  EXPECT_TRUE(is(345, 100, 128, 128, 128)) << "the turned square's middle, at half alpha";
  EXPECT_TRUE(is(320, 150, 0, 0, 0)) << "where the unturned square would be";
  EXPECT_FALSE(is(150, 400, 0, 0, 0)) << "the mirrored wall lies left of its origin";
  EXPECT_TRUE(is(230, 400, 0, 0, 0)) << "and not right of it";
  EXPECT_TRUE(is(150, 650, 255, 0, 255)) << "additive blend";
  EXPECT_TRUE(is(110, 610, 0, 0, 255)) << "blue beside it";
  int left = 0, beyond = 0;
  for (int y = 720; y < 770; y++) {
    for (int x = 360; x < 480; x++) left += png.at(x, y).r > 128;
    for (int x = 483; x < 500; x++) beyond += png.at(x, y).r > 128;
  }
  EXPECT_GT(left, 200) << "right-aligned text ends at its anchor";
  EXPECT_EQ(beyond, 0);
}

// The snack bar's amber, the chat bubble's box.
bool IsAmber(SDL_Color c) { return c.r > 230 && c.g > 180 && c.g < 225 && c.b < 40; }

TEST_F(ScreenshotTest, ASnackABubbleKeptInsideTheTopAndAGameButtonInARun) {
  StartGame();
  GameStateSet("running");
  Player* p = w.create<Player>(600, -1024);
  the<Camera>().track = p->handle();
  RunFrames(60);
  // The view and the run hold still (the interface counts frames, not game time); the player is put near
  // the view's top edge.
  the<Camera>().track = CameraTrack();
  the<Game>().spd = the<Game>().targetSpd = 0;
  p->x = 500;
  p->y = w.view.y + 140;
  SpawnObject<GameButton>(760, w.view.y + w.view.h * 0.6)->scale = 0.9;
  Snack("Can't afford this item.");
  Chat(p, "HELLO?", 256);
  RunFrames(20);
  const fs::path file = ShotPath(dataDir_, "snack_bubble_button.png");
  ASSERT_TRUE(SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str()));
  const Png png = Load(file);
  ASSERT_TRUE(png.s);
  // The band: the bottom 120 GUI units (at the run's GUI scale of 1.55, 39 window pixels), black but for
  // the amber text across its middle.
  const int band = int(120 / 1.55 * 0.5);
  EXPECT_EQ(png.at(5, 795).r + png.at(5, 795).g + png.at(5, 795).b, 0);
  EXPECT_EQ(png.at(5, 800 - band + 2).r, 0);
  int amberText = 0;
  for (int y = 800 - band; y < 800; y++)
    for (int x = 0; x < 500; x++) amberText += IsAmber(png.at(x, y));
  EXPECT_GT(amberText, 100);
  // The bubble's box: pushed down to 16 units below the view's top, so the rows above it are clear of it.
  const double unitsPerPixel = w.view.h / 800;
  int topRow = -1;
  for (int y = 0; y < 200 && topRow < 0; y++)
    for (int x = 200; x < 300; x++)
      if (IsAmber(png.at(x, y))) {
        topRow = y;
        break;
      }
  EXPECT_NEAR(topRow, 16 / unitsPerPixel, 2) << "kept inside the view";
  // The game button: its yellow face around its centre.
  const int bx = int((760 - w.view.x) / unitsPerPixel), by = int(w.view.h * 0.6 / unitsPerPixel);
  EXPECT_FALSE(png.isSpace(bx + 8, by + 8));
}

TEST_F(ScreenshotTest, ATeaserOpensTheUnlockedItemsPage) {
  StartGameOnTitle();
  ASSERT_TRUE(GameSave());  // a later start: the title shows the characters page
  w.RequestRestart();
  RunFrames(120);
  MockupNextFrame();
  RunFrames(60);
  PhoneInterface* phone = w.first<PhoneInterface>();
  ASSERT_NE(phone, nullptr);
  Frame* characters = w.get<Frame>(phone->activeFrame);
  ASSERT_TRUE(characters && !characters->subItems.empty());
  auto* teaser = dynamic_cast<Widget*>(w.get(characters->subItems[0]));
  ASSERT_NE(teaser, nullptr);
  MenuItemInteract(*teaser);
  RunFrames(90);
  Frame* grid = w.get<Frame>(phone->activeFrame);
  ASSERT_TRUE(grid && grid->type == FRAME_ITEMS);
  const fs::path file = ShotPath(dataDir_, "item_grid.png");
  ASSERT_TRUE(SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str()));
  const Png png = Load(file);
  ASSERT_TRUE(png.s);
  // The header's white letters above the grid's first row.
  int white = 0;
  for (int y = 0; y < 800; y++)
    for (int x = 100; x < 400; x++) white += png.at(x, y).r > 240 && png.at(x, y).g > 240 && png.at(x, y).b > 240;
  EXPECT_GT(white, 300);
}

TEST(SimScreenshot, ScriptedInputAndScreenshotFromTheCommandLine) {
  const fs::path dir = fs::temp_directory_path() / ("skyshaft-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream in(dir / "input.jsonl");
    in << R"({"frame": 2, "press": "mouse", "x": 250, "y": 600})" << "\n"
       << "this is not input\n"
       << R"({"frame": 4, "release": "mouse", "x": 250, "y": 600})" << "\n";
  }
  const std::string cmd = "SDL_VIDEODRIVER=offscreen " + std::string(SKYSHAFT_SIM) + " --frames 8 --seed 1 --data-dir " +
                          (dir / "data").string() + " --input " + (dir / "input.jsonl").string() + " --log " +
                          (dir / "log.txt").string() + " --screenshot " + (dir / "shot.png").string() +
                          " --at 8 > /dev/null 2>&1";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  std::ifstream log(dir / "log.txt");
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("Input line 2 skipped: not JSON"), std::string::npos);
  SDL_Init(0);
  const Png png = Load(dir / "shot.png");
  ASSERT_TRUE(png.s);
  EXPECT_NE(all.find("MockupNextFrame -> NextFrame 0 / 2"), std::string::npos) << "the tap turned the title's page";
  EXPECT_TRUE(png.isSpace(250, 100)) << "the backdrop above";
  EXPECT_FALSE(png.isSpace(250, 700)) << "the controls page's dimmed box rising from below";
  SDL_Quit();
  const std::string missing = std::string(SKYSHAFT_SIM) + " --frames 1 --input " + (dir / "none.jsonl").string() +
                              " > /dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 2) << "an input file that cannot be read is refused";
  fs::remove_all(dir);
}

}  // namespace
