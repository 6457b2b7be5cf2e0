/*
 * Checks particles from emission through Update to the draw list. The fixture supplies two small
 * sprites and a particle type that the tests adjust, often giving a range equal ends so that the
 * outcome is known exactly. Motion and life tests read the system after some updates; drawing
 * tests emit, draw and read back commands and vertices. The last test holds both forms of Emit,
 * bit for bit, to a reference birth written out field by field, using two generators that must
 * stay in step.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/draw_list.h"
#include "engine/world.h"
#include "support/world_fixture.h"

namespace {

// GoogleTest builds a new fixture for each test, so changes to type and particles left in sys do
// not carry over.
class ParticleSystemTest : public WorldTest {
 protected:
  ParticleSystemTest() {
    // A 40 x 20 sprite whose origin sits 10 right of and 5 below its top-left corner.
    w.sprites.LoadJson({{"bar", {{"size", {40, 20}}, {"origin", {10, 5}}, {"frames", 3}}},
                        {"dot", {{"size", {8, 8}}, {"origin", {4, 4}}}}},
                       ".");
    bar = w.sprites.Find("bar");
    dot = w.sprites.Find("dot");
    type.sprite = bar;
  }
  int bar = -1, dot = -1;
  PartType type;
  ParticleSystem sys;
};

TEST_F(ParticleSystemTest, MotionSpeedAndSizeChangeEveryFrameAndStopAtZero) {
  // Equal ends leave nothing to chance: the particle climbs 3, then 1, then 0, from y 100 to 96,
  // since up is towards smaller y.
  type.speedMin = type.speedMax = 3;
  type.speedIncr = -2;
  type.sizeMin = type.sizeMax = 0.05;
  type.sizeIncr = -0.02;
  type.direction(90, 90);
  type.lifeMin = type.lifeMax = 10;
  sys.Emit(type, 100, 100, w.random);

  sys.Update();  // moves 3 up, then speed 1, size 0.03
  sys.Update();  // moves 1 up, then speed 0 (not -1), size 0.01
  sys.Update();  // stays, size 0 (not below)
  const auto& p = sys.particles().at(0);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_NEAR(p.y, 96, 1e-4);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.size, 0);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifeInFramesThenGo) {
  type.lifeMin = type.lifeMax = 3;
  sys.Emit(type, 0, 0, w.random);
  // The first particle keeps the life of 3 it was born with, though the type changes here. The
  // second is gone after one update and the first after three, hence the counts 1, 1, 0.
  type.lifeMin = 0, type.lifeMax = 0;  // a type with no life still shows for one frame
  sys.Emit(type, 0, 0, w.random);
  sys.Update();
  EXPECT_EQ(sys.size(), 1u);
  sys.Update();
  EXPECT_EQ(sys.size(), 1u);
  sys.Update();
  EXPECT_EQ(sys.size(), 0u);
}

TEST_F(ParticleSystemTest, QuadsAreTheSpriteFrameScaledAndTurnedAboutItsOrigin) {
  type.sizeMin = type.sizeMax = 2;
  type.orientMin = type.orientMax = 90;  // a quarter turn counter-clockwise on screen
  type.color = 0x3737C8;
  sys.Emit(type, 100, 50, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);

  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCmd& c = list.commands()[0];
  EXPECT_EQ(c.type, DrawCmd::Triangles);
  EXPECT_EQ(c.id, bar);
  EXPECT_FALSE(c.flag);  // a list of triangles, not a strip
  const auto v = list.vertices(c);
  ASSERT_EQ(v.size(), 6u);
  // Corner (-10, -5) of the frame, doubled, turned: right goes up and down goes right.
  struct Corner {
    float x, y, u, v;
  };
  // Two triangles share the diagonal from top-left to bottom-right. The top-right corner, for
  // example, is (30, -5) from the origin, (60, -10) doubled and (-10, -60) turned, so it lands at
  // (90, -10) with texture coordinates (1, 0).
  const Corner expect[] = {{100 - 10, 50 + 20, 0, 0}, {100 - 10, 50 - 60, 1, 0}, {100 + 30, 50 - 60, 1, 1},
                           {100 - 10, 50 + 20, 0, 0}, {100 + 30, 50 - 60, 1, 1}, {100 + 30, 50 + 20, 0, 1}};
  for (size_t i = 0; i < 6; i++) {
    EXPECT_NEAR(v[i].x, expect[i].x, 1e-3) << i;
    EXPECT_NEAR(v[i].y, expect[i].y, 1e-3) << i;
    EXPECT_EQ(v[i].u, expect[i].u) << i;
    EXPECT_EQ(v[i].v, expect[i].v) << i;
    EXPECT_EQ(v[i].color, 0x3737C8) << i;
  }
}

TEST_F(ParticleSystemTest, OrientationAlongTheMotionFollowsTheDirection) {
  type.orientRelative = true;
  type.direction(90, 90);
  type.speedMin = type.speedMax = 1;
  sys.Emit(type, 0, 0, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);
  const auto v = list.vertices(list.commands().at(0));
  // The frame's right edge (x = 30 from the origin) points up the screen.
  EXPECT_NEAR(v[1].x, -5, 1e-3);
  // Vertex 1 is the top-right corner, (30, -5) from the origin. A heading of 90 turns it to (-5,
  // -30).
  EXPECT_NEAR(v[1].y, -30, 1e-3);
}

TEST_F(ParticleSystemTest, OneBatchPerSpriteFrameAndBlendAddingLightLast) {
  PartType glow = type;
  glow.blend = BlendMode::Add;
  PartType small = type;
  small.sprite = dot;
  // The glowing particles are emitted first but expected last, so the batches cannot simply follow
  // the order of emission.
  for (int i = 0; i < 3; i++) sys.Emit(glow, i, 0, w.random);
  for (int i = 0; i < 4; i++) sys.Emit(type, i, 0, w.random);
  for (int i = 0; i < 2; i++) sys.Emit(small, i, 0, w.random);
  PartType gone = type;
  gone.sizeMin = gone.sizeMax = 0;  // nothing to see: not drawn
  sys.Emit(gone, 0, 0, w.random);

  DrawList list;
  sys.Draw(list, w.sprites);
  const auto& cmds = list.commands();
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[0].type, DrawCmd::Triangles);
  EXPECT_EQ(cmds[0].id, bar);
  EXPECT_EQ(cmds[0].count, 4u * 6);
  EXPECT_EQ(cmds[1].id, dot);
  EXPECT_EQ(cmds[1].count, 2u * 6);
  EXPECT_EQ(cmds[2].type, DrawCmd::Blend);
  EXPECT_EQ(BlendMode(cmds[2].flag), BlendMode::Add);
  EXPECT_EQ(cmds[3].id, bar);
  EXPECT_EQ(cmds[3].count, 3u * 6);
  // The blend mode is put back to Normal after the additive batch, so that whatever is drawn next
  // does not add light too.
  EXPECT_EQ(cmds[4].type, DrawCmd::Blend);
  EXPECT_EQ(BlendMode(cmds[4].flag), BlendMode::Normal);
}

TEST_F(ParticleSystemTest, RandomFramesStayWithinTheSprite) {
  type.randomFrame = true;
  for (int i = 0; i < 60; i++) sys.Emit(type, 0, 0, w.random);
  DrawList list;
  sys.Draw(list, w.sprites);
  // Each batch holds a single frame, so counting the commands counts the different frames drawn. A
  // birth draws its frame number from 0 to 255, and f[0] must still come out below the sprite's 3.
  int frames = 0;
  for (const DrawCmd& c : list.commands()) {
    ASSERT_EQ(c.type, DrawCmd::Triangles);
    EXPECT_GE(c.f[0], 0);
    EXPECT_LT(c.f[0], 3);
    frames++;
  }
  EXPECT_EQ(frames, 3);  // sixty draws find all three frames
}

// A particle as the type makes it, written out field by field in the order of its draws.
ParticleSystem::Particle PlainBirth(const PartType& t, double x, double y, Random& rng) {
  // Fields not assigned below, such as age and the heading and angle values, keep what a fresh
  // Particle holds, and the comparison expects the same of a real birth.
  ParticleSystem::Particle p{};
  p.x = float(x), p.y = float(y);
  p.speed = float(rng.random_range(t.speedMin, t.speedMax));
  p.speedIncr = float(t.speedIncr);
  p.dir = float(rng.random_range(t.dirMin, t.dirMax));
  p.dirIncr = float(t.dirIncr);
  p.dirWiggle = float(t.dirWiggle);
  p.size = float(rng.random_range(t.sizeMin, t.sizeMax));
  p.sizeIncr = float(t.sizeIncr);
  p.orient = float(rng.random_range(t.orientMin, t.orientMax));
  p.orientIncr = float(t.orientIncr);
  p.orientWiggle = float(t.orientWiggle);
  // Draws are taken only when needed: without a wiggle, phase and rate take none. Taking them
  // anyway would shift every later draw from the same generator.
  if (t.dirWiggle != 0 || t.orientWiggle != 0) {
    p.phase = float(rng.random(2 * eng::kPi));
    p.rate = float(rng.random_range(2 * eng::kPi / 24, 2 * eng::kPi / 12));
  }
  p.alpha = float(t.alpha);
  // Equal ends take no draw, while a range such as -5 to 0 takes one and is then raised to 1.
  p.life = std::max(1, t.lifeMin == t.lifeMax ? t.lifeMin : rng.irandom_range(t.lifeMin, t.lifeMax));
  p.sprite = t.sprite;
  p.frame = 0;
  // With no sprite, even a type that asks for a random frame takes no draw and stays at frame 0.
  if (t.randomFrame && t.sprite >= 0) p.frame = rng.irandom(255);
  p.color = t.color;
  p.blend = t.blend;
  p.orientRelative = t.orientRelative;
  return p;
}

TEST_F(ParticleSystemTest, ABirthDrawsAsThePlainEmissionDrawForDraw) {
  // Compares bit patterns because == would call 0.0 and -0.0 equal and a NaN different from
  // itself. The fields are listed by hand, so a field added to Particle is checked only once it is
  // added here.
  auto bits = [](const ParticleSystem::Particle& p) {
    std::vector<uint64_t> v;
    for (float f : {p.x, p.y, p.speed, p.speedIncr, p.dir, p.dirIncr, p.dirWiggle, p.size, p.sizeIncr, p.orient,
                    p.orientIncr, p.orientWiggle, p.phase, p.rate, p.alpha})
      v.push_back(std::bit_cast<uint32_t>(f));
    for (double d : {p.headingAt, p.headingCos, p.headingSin, p.angleAt, p.angleCos, p.angleSin})
      v.push_back(std::bit_cast<uint64_t>(d));
    for (int i : {p.age, p.life, p.sprite, p.frame, p.color, int(p.blend), int(p.orientRelative)})
      v.push_back(uint64_t(uint32_t(i)));
    return v;
  };
  // Static, so the lambdas below can name them without a capture; a lambda with captures would not
  // convert to the function pointer in Case.
  static constexpr double inf = std::numeric_limits<double>::infinity();
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    void (*set)(PartType&);
  };
  const Case cases[] = {
      {"the type as made", [](PartType&) {}},
      {"every range drawn, a wiggle", [](PartType& t) {
         t.speedMin = 6, t.speedMax = 9, t.sizeMin = 0.3, t.sizeMax = 0.5, t.orientMax = 360, t.orientWiggle = 10;
         t.direction(10, 80, 0.5, 0);
       }},
      {"a wiggle of the direction only", [](PartType& t) { t.direction(45, 45, 0, -3); }},
      {"ranges given backwards", [](PartType& t) {
         // A backwards range still works: speed is 9 plus a fraction of -3, and the integer draw
         // for life puts its ends in order.
         t.speedMin = 9, t.speedMax = 6, t.sizeMin = 1, t.sizeMax = -1, t.lifeMin = 60, t.lifeMax = 50;
       }},
      {"zeros of either sign", [](PartType& t) {
         // A wiggle of -0.0 equals 0, so phase and rate are not drawn, yet its sign bit must still
         // reach the particle.
         t.speedMin = -0.0, t.speedMax = 0.0, t.sizeMin = 0.0, t.sizeMax = -0.0, t.orientMin = -0.0;
         t.orientMax = -0.0, t.direction(-0.0, -0.0, -0.0, -0.0);
       }},
      {"ranges past every number", [](PartType& t) {
         // Speed becomes -inf + inf, which is NaN. Size has a NaN width, which takes no draw and
         // leaves inf. The width of the direction range overflows to -inf.
         t.speedMin = -inf, t.speedMax = inf, t.sizeMin = inf, t.sizeMax = inf, t.orientMin = nan;
         t.orientMax = 1, t.direction(1e308, -1e308);
       }},
      {"a life range, one of none and of less", [](PartType& t) { t.lifeMin = -5, t.lifeMax = 0; }},
      {"no life at all", [](PartType& t) { t.lifeMin = t.lifeMax = -7; }},
      {"a random frame", [](PartType& t) { t.randomFrame = true, t.lifeMin = 50, t.lifeMax = 60; }},
      {"a random frame of no sprite", [](PartType& t) { t.randomFrame = true, t.sprite = -1; }},
      {"the rest of the fields", [](PartType& t) {
         // As floats, 1e40 is past the largest value and -1e-50 shrinks to -0, so these show that
         // both births narrow their doubles alike.
         t.speedIncr = -0.2, t.sizeIncr = 1e40, t.orientIncr = -1e-50, t.alpha = 0.3, t.color = 0x123456;
         t.blend = BlendMode::Add, t.orientRelative = true, t.direction(7, 7, 1.5, 2);
       }},
  };
  for (const Case& c : cases) {
    PartType t = type;
    c.set(t);
    // Two generators seeded alike: the birth and the plain emission must take the same draws.
    Random plainRng, birthRng;
    plainRng.seed(17), birthRng.seed(17);
    ParticleSystem out;
    for (int i = 0; i < 40; i++) {
      const ParticleSystem::Particle want = PlainBirth(t, 12.5 * i, -i, plainRng);
      out.Emit(t, 12.5 * i, -i, birthRng);
      ASSERT_EQ(bits(out.particles().back()), bits(want)) << c.what << ", particle " << i;
    }
    // And a run of births of one type along directions of their own, as a fan makes them.
    const ParticleBirth birth(t);
    // The birth is made once and given each direction at the call, while the reference has it
    // written into the type. The type's own increment and wiggle are passed back so that only the
    // direction changes.
    for (double dir : {0.0, -0.0, 33.3, -720.0, inf, nan}) {
      t.direction(dir, dir, t.dirIncr, t.dirWiggle);
      const ParticleSystem::Particle want = PlainBirth(t, 1, 2, plainRng);
      out.Emit(birth, 1, 2, dir, dir, birthRng);
      ASSERT_EQ(bits(out.particles().back()), bits(want)) << c.what << ", along " << dir;
    }
    // One more draw from each generator catches a surplus or missing draw in the last birth, which
    // the particles' fields could not show.
    EXPECT_EQ(plainRng.random(1), birthRng.random(1)) << c.what;
  }
}

}  // namespace
