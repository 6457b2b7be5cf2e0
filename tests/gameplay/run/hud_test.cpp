/*
 * Builds a small world with a fixed view and GUI size, draws the HUD once per check and inspects
 * the recorded draw commands instead of pixels. A test sets up a player, counters or pages, calls
 * Draw(), then looks sprites and texts up by name or content and compares position, scale, angle
 * and alpha. The command list is shared by the lookups and starts over with each Draw(), so
 * results have to be read before the next one.
 */
#include "gameplay/run/hud.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/stats.h"
#include "gameplay/items/properties.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "interface/phone_interface.h"
#include "support/world_fixture.h"

namespace {

// Needs no behaviour of its own: the visibility test registers it under the kind name "Editor",
// and its mere presence in the world is what counts.
class EditorStandIn : public Instance {};

// Equality is exact on both coordinates, so positions that come from float draw commands have to
// be rounded before they are compared.
struct Icon {
  std::string sprite;
  double x, y;
  bool operator==(const Icon&) const = default;
};

class HudTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    ClearField(GAME_WAITING);
    // The view a run shows at zoom 1.2 in the 500 x 800 window, and the GUI at scale 1.55.
    w.view = ViewRect{-120, 0, 1440, 2304, 0};
    // Both sizes have the view's proportions, 2304 / 1440 = 2480 / 1550 = 1.6, so one factor
    // converts world to GUI distances on both axes.
    w.guiWidth = 1550, w.guiHeight = 2480;
  }
  // World x 0 in GUI pixels: it lies 120 inside the view's left edge, so 120 / 1440 * 1550 is
  // about 129.17.
  double guiLeft() const { return 120.0 / 1440 * 1550; }
  // World x 1200 in GUI pixels: 1200 + 120 = 1320 from the view's left edge, which gives about
  // 1420.83.
  double guiRight() const { return 1320.0 / 1440 * 1550; }
  // The player belongs to the world. Tests that add one per case destroy it at the end of the
  // case, so the next draw sees a single player.
  Player& AddPlayer(double maxHp, double hp, double armor) {
    Player& p = *w.create<Player>(600, 900);
    PropSet(&p, PROP_MAX_HP, maxHp);
    PropSet(&p, PROP_HP, hp);
    PropSet(&p, PROP_ARMOR, armor);
    return p;
  }
  // Without the reset, commands of an earlier draw would still be found and could satisfy a check
  // for something no longer shown.
  void Draw() {
    w.draw.Reset();
    HudDraw();
  }
  std::string SpriteName(int id) const {
    const SpriteInfo* s = w.sprites.Get(id);
    return s ? s->name : "?";
  }
  // Keeps the drawing order, which the health column test relies on. The prefix has to match at
  // position 0, and an empty one lets every sprite through.
  std::vector<Icon> Sprites(const std::string& prefix = "") const {
    std::vector<Icon> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite && SpriteName(c.id).rfind(prefix, 0) == 0)
        out.push_back({SpriteName(c.id), c.f[1], c.f[2]});
    return out;
  }
  // Gives the first match, or null when the sprite was not drawn. The pointer refers to the
  // recorded command, so fetch it again after another Draw().
  const DrawCmd* Sprite(const std::string& name) const {
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Sprite && SpriteName(c.id) == name) return &c;
    return nullptr;
  }
  // The text drawn on top (in its own colour, not an outline copy).
  const DrawCmd* Text(const std::string& text, int colour = c_white) const {
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == DrawCmd::Text && w.draw.text(c) == text && c.color == colour) return &c;
    return nullptr;
  }
};

// With maximum 3, health 1 and armor 2 the column is one whole heart, two broken ones for the
// missing health, then two armor icons, at y 144, 194, 244, 294 and 344.
TEST_F(HudTest, TheHealthColumnShowsHeartsThenArmorTopDown) {
  struct Case {
    double maxHp, hp, armor;
    std::vector<std::string> icons;
  };
  const std::string H = "sprite_ui_health", B = "sprite_ui_health_broke", A = "sprite_ui_armor";
  const Case cases[] = {
      {3, 1, 2, {H, B, B, A, A}}, {3, 3, 0, {H, H, H}}, {2, 0, 1, {B, B, A}},
      {1, 1, 4, {H, A, A, A, A}}, {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Player& p = AddPlayer(c.maxHp, c.hp, c.armor);
    Draw();
    std::vector<Icon> expect;
    for (size_t i = 0; i < c.icons.size(); i++)
      expect.push_back({c.icons[i], guiLeft(), 144 + 50.0 * double(i)});
    std::vector<Icon> got;
    // The gem and height icons share the prefix but belong to the top line, so they are left out
    // of the column.
    for (const Icon& i : Sprites("sprite_ui_"))
      if (i.sprite != "sprite_ui_gems" && i.sprite != "sprite_ui_height") got.push_back(i);
    // Rounding to thousandths hides the float error of the commands. The expected y values are
    // whole numbers already and need none.
    for (Icon& i : got) i.x = std::round(i.x * 1000) / 1000, i.y = std::round(i.y * 1000) / 1000;
    for (Icon& i : expect) i.x = std::round(i.x * 1000) / 1000;
    EXPECT_EQ(got, expect) << c.maxHp << "/" << c.hp << "/" << c.armor;
    // With no icons expected, the name "none" finds nothing and the scale check is skipped.
    if (const DrawCmd* first = Sprite(c.icons.empty() ? "none" : c.icons[0])) {
      EXPECT_FLOAT_EQ(first->f[3], 0.4f);
    }
    w.destroy(&p);
  }

  // A maximum far beyond the screen draws only what fits.
  AddPlayer(1e9, 1e9, 0);
  Draw();
  const auto column = Sprites("sprite_ui_health");
  // Icons start at 144 and are 50 apart, so the last that fits in 2480 is number 46 at 144 + 46 *
  // 50 = 2444, which makes 47. Without that limit the loop would run a billion times.
  EXPECT_EQ(column.size(), 47u);
  EXPECT_LE(column.back().y, w.guiHeight);
}

TEST_F(HudTest, CountersAndTheirIconsStandOnTheTopLine) {
  struct Case {
    std::string gems, dist;
    double cards;
  };
  // Values told apart, so each text is found by what it says.
  const Case cases[] = {{"0", "10", 3}, {"37", "1250", 4}, {"12345", "987654", 250}};
  AddPlayer(3, 3, 0);
  for (const Case& c : cases) {
    Game& g = the<Game>();
    g.strGems = c.gems, g.strDist = c.dist;
    TotalStatSet("currency", c.cards);
    Draw();

    const DrawCmd* gems = Text(c.gems);
    ASSERT_NE(gems, nullptr) << c.gems;
    EXPECT_NEAR(gems->f[0], guiLeft() + 20, 1e-3);
    EXPECT_EQ(gems->f[1], 64);
    EXPECT_EQ(HAlign(gems->flag & 3), HAlign::Left);
    EXPECT_EQ(VAlign(gems->flag >> 2), VAlign::Middle);
    EXPECT_EQ(gems->id, font_hud);  // the HUD's own, larger font
    EXPECT_EQ(draw_get_font(), font0);  // and the font is given back

    // The card sits after the gem count, as wide as that count is in the HUD's font.
    draw_set_font(font_hud);
    // string_width measures in the current font, so the HUD font has to be set around this line
    // and font0 put back for the next pass.
    const double cardX = guiLeft() + 60 + string_width(c.gems);
    draw_set_font(font0);
    const DrawCmd* card = Sprite("sprite_gem_card");
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->f[1], cardX, 1e-3) << c.gems;
    EXPECT_EQ(card->f[2], 56);
    EXPECT_EQ(card->f[5], 85);
    const DrawCmd* cards = Text(std::to_string(int(c.cards)));
    ASSERT_NE(cards, nullptr) << c.cards;
    EXPECT_NEAR(cards->f[0], cardX + 20, 1e-3);

    const DrawCmd* dist = Text(c.dist);
    ASSERT_NE(dist, nullptr) << c.dist;
    EXPECT_NEAR(dist->f[0], guiRight() - 84, 1e-3);
    EXPECT_EQ(HAlign(dist->flag & 3), HAlign::Right);
    const DrawCmd* flag = Sprite("sprite_ui_height");
    ASSERT_NE(flag, nullptr);
    EXPECT_NEAR(flag->f[1], guiRight() - 64, 1e-3);
    EXPECT_FLOAT_EQ(flag->f[3], -0.7f);  // mirrored
    EXPECT_EQ(flag->f[5], 5);
  }

  // The label is drawn in a colour other than white, so the lookup has to name it. It is anchored
  // at its bottom, 5 above the GUI's lower edge.
  const DrawCmd* label = Text("0.0.58", 65535);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->f[0], 10);
  EXPECT_EQ(label->f[1], 2480 - 5);
  EXPECT_EQ(label->f[2], 0.5f);
  EXPECT_FLOAT_EQ(label->alpha, 0.5f);
  EXPECT_EQ(VAlign(label->flag >> 2), VAlign::Bottom);
  EXPECT_EQ(draw_get_alpha(), 1);
  EXPECT_EQ(draw_get_colour(), c_white);
}

TEST_F(HudTest, AGemPickupPopsTheIconThatShrinksBackEachDrawnFrame) {
  Player& p = AddPlayer(3, 3, 0);
  // The bump is added to a resting scale of 0.7, so 0.3 starts the icon at 1.0. Each draw then
  // takes off 0.05, and from the seventh draw on it stays at 0.7.
  p.gemBump = 0.3;
  std::vector<float> scales;
  for (int i = 0; i < 8; i++) {
    Draw();
    scales.push_back(Sprite("sprite_ui_gems")->f[3]);
  }
  const std::vector<float> expect = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.7f};
  for (size_t i = 0; i < expect.size(); i++) EXPECT_NEAR(scales[i], expect[i], 1e-5) << i;
  EXPECT_EQ(Sprite("sprite_ui_gems")->f[5], -5);
}

TEST_F(HudTest, WhatShowsWithPagesADeadPlayerOrTheEditor) {
  struct Case {
    const char* name;
    bool pages, dead, editor;
    bool player, pause, label;
  };
  // Kinds are looked up by name when the editor instance is created below, so the name is
  // registered first, unless it already is.
  if (!w.kinds.find("Editor")) w.kinds.add<EditorStandIn>("Editor");
  // Open pages hide everything checked here. A dead player hides only the health and gem count,
  // and the editor hides only the label.
  const Case cases[] = {
      {"a run", false, false, false, true, true, true},
      {"title or game-over pages up", true, false, false, false, false, false},
      {"dead while no pages are up", false, true, false, false, true, true},
      {"in the editor", false, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    Player& p = AddPlayer(3, 2, 1);
    p.dead = c.dead;
    Instance* pages = c.pages ? w.create<PhoneInterface>(0, 0) : nullptr;
    Instance* editor = c.editor ? w.create(0, 0, "Editor") : nullptr;
    Draw();
    EXPECT_EQ(Sprite("sprite_ui_health") != nullptr, c.player) << c.name;
    EXPECT_EQ(Text(the<Game>().strGems) != nullptr, c.player) << c.name;
    const DrawCmd* pause = Sprite("sprite_icon_pause");
    EXPECT_EQ(pause != nullptr, c.pause) << c.name;
    if (pause) {
      EXPECT_NEAR(pause->f[1], guiRight(), 1e-3);
      EXPECT_EQ(pause->f[2], 60);
      EXPECT_FLOAT_EQ(pause->alpha, 0.5f);
    }
    EXPECT_EQ(Text("0.0.58", 65535) != nullptr, c.label) << c.name;
    if (pages) w.destroy(pages, false);  // its destroy handler would start the run
    if (editor) w.destroy(editor);
    w.destroy(&p);
  }
}

}  // namespace
