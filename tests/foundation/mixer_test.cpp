#include "foundation/mixer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/settings.h"
#include "support/world_fixture.h"

namespace {

using Op = RecordingAudio::Op;

class MixerTest : public GameTest {
 protected:
  void SetUp() override {
    StartGameOnTitle();  // no run, so none of its loops plays
    audio.Clear();
    first_ = w.frame;
  }

  // Runs `frames` frames; before frame i (counted from the first run here) calls script[i].
  void Run(int frames, const std::map<int, std::function<void()>>& script = {}) {
    for (int i = 0; i < frames; i++) {
      auto it = script.find(int(w.frame - first_));
      if (it != script.end()) it->second();
      ASSERT_TRUE(w.Frame());
    }
  }
  // Start frames of a sound, counted from the first frame run here.
  std::vector<int> Starts(int sound) const {
    std::vector<int> out;
    for (uint64_t f : audio.Starts(sound)) out.push_back(int(f - first_));
    return out;
  }
  static int LoopsOf(int sound) {
    int n = 0;
    for (const Sfx& l : the<Mixer>().loops) n += l.id == sound;
    return n;
  }
  double GainAt(int sound, int frame, double extraMs = 0) const {
    return audio.GainAt(sound, RecordingAudio::FrameMs(first_ + uint64_t(frame)) + extraMs);
  }
  uint64_t first_ = 0;
};

struct SpacingCase {
  const char* name;
  std::map<int, std::vector<Sfx>> requests;  // by frame
  int frames;
  std::vector<int> starts;
};

TEST_F(MixerTest, SpacingDelaysAndDropsFollowTheQueueRules) {
  auto every2 = [] {
    std::map<int, std::vector<Sfx>> r;
    for (int f = 0; f < 30; f += 2) r[f] = {Sfx(13)};
    return r;
  };
  const std::vector<SpacingCase> cases = {
      {"first request starts in the same frame", {{3, {Sfx(13)}}}, 5, {3}},
      {"asked every 2 frames: one start every 10", every2(), 32, {0, 10, 20}},
      {"two in one frame: the second waits out the spacing", {{0, {Sfx(13), Sfx(13)}}}, 15, {0, 10}},
      {"spacing 0 lets every request start", {{0, {Sfx(13, 1, 0, 0), Sfx(13, 1, 0, 0)}}, {1, {Sfx(13, 1, 0, 0)}}},
       3, {0, 0, 1}},
      {"a delay holds the record in the queue", {{2, {Sfx(13, 0.6, 18)}}}, 25, {20}},
      {"a delayed record waits for the spacing too", {{0, {Sfx(13), Sfx(13, 1, 3)}}}, 15, {0, 10}},
  };
  int sound = 100;  // a sound of its own per case, so no stamp carries over
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    sound++;
    first_ = w.frame;
    std::map<int, std::function<void()>> script;
    for (const auto& [frame, list] : c.requests)
      script[frame] = [list = list, sound] {
        for (Sfx s : list) {
          s.id = sound;
          MixerAdd(s);
        }
      };
    Run(c.frames, script);
    EXPECT_EQ(Starts(sound), c.starts);
  }
}

TEST_F(MixerTest, SoundArgumentsGoToTheRightFields) {
  // Sound(id, delay, volume, space) against Sfx(id, volume, delay, space).
  Run(1, {{0, [] { Sound(13, 18, 0.6); }}});
  const Sfx* queued = nullptr;
  for (const auto& slot : the<Mixer>().sfx)
    if (slot && slot->id == 13) queued = &*slot;
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->delay, 17);  // one end step has counted it down
  EXPECT_DOUBLE_EQ(queued->volume, 0.6);
  EXPECT_EQ(queued->space, 10);
  Run(18);
  EXPECT_EQ(Starts(13), std::vector<int>{18});
  // At the sound level 0.6 times the volume 0.6, faded in over 5 ms from silence.
  EXPECT_DOUBLE_EQ(GainAt(13, 18), 0);
  EXPECT_NEAR(GainAt(13, 18, 5), 0.36, 1e-9);
  for (const auto& c : audio.CallsOf(13)) {
    if (c.op == Op::Play) {
      EXPECT_EQ(c.priority, 5);
    }
  }
  // Slots left by started records are reused: the queue does not grow.
  const size_t slots = the<Mixer>().sfx.size();
  Sound(14);
  Sound(15);
  EXPECT_EQ(the<Mixer>().sfx.size(), slots);
}

TEST_F(MixerTest, OneLoopPerSoundAndARepeatRefreshesIt) {
  Run(30, {{0, [] { SoundLoop(9, 0, 0.5); }}, {20, [] { SoundLoop(9, 0, 1); }}});
  EXPECT_EQ(Starts(9), std::vector<int>{0});
  EXPECT_EQ(LoopsOf(9), 1);
  for (const auto& c : audio.CallsOf(9))
    if (c.op == Op::Play) {
      EXPECT_TRUE(c.loop);
      EXPECT_EQ(c.priority, 2);
    }
  EXPECT_NEAR(GainAt(9, 10), 0.6 * 0.5, 1e-9);
  EXPECT_NEAR(GainAt(9, 21), 0.6 * 1, 1e-9);
  // A loop ignores the delay argument.
  Run(1, {{30, [] { SoundLoop(18, 40); }}});
  EXPECT_EQ(Starts(18), std::vector<int>{30});
}

TEST_F(MixerTest, StopLoopFadesFromTheTenthEndStepAndStopsSixtyFramesLater) {
  Run(100, {{0, [] { SoundLoop(9); }}, {5, [] { MixerStopLoopBySfxId(9, 10); }}});
  // End steps 5..14 count endIn down; the fade begins in frame 14 and lasts 600 ms.
  EXPECT_NEAR(GainAt(9, 14), 0.6, 1e-9);
  EXPECT_NEAR(GainAt(9, 14, 300), 0.3, 1e-9);
  EXPECT_NEAR(GainAt(9, 14, 600), 0, 1e-9);
  std::vector<uint64_t> stops;
  for (const auto& c : audio.CallsOf(9))
    if (c.op == Op::Stop) stops.push_back(c.frame - first_);
  EXPECT_EQ(stops, std::vector<uint64_t>{74});
  EXPECT_EQ(LoopsOf(9), 0);
  EXPECT_FALSE(audio.IsPlaying(9));
}

TEST_F(MixerTest, AskingAgainDuringAFadeCallsOffTheStop) {
  Run(200, {{0, [] { SoundLoop(9); }}, {20, [] { MixerStopLoopBySfxId(9, 1); }}, {40, [] { SoundLoop(9); }}});
  // The fade began in frame 20; the new request starts in frame 40 and is back at level within 5 ms.
  EXPECT_LT(GainAt(9, 40), 0.6);
  EXPECT_NEAR(GainAt(9, 40, 5), 0.6, 1e-9);
  EXPECT_EQ(LoopsOf(9), 1);
  EXPECT_EQ(audio.Starts(9).size(), 1u);
  for (const auto& c : audio.CallsOf(9)) EXPECT_NE(c.op, Op::Stop);
}

TEST_F(MixerTest, ARepeatWithinTheSpacingIsDroppedSoTheFadeGoesAhead) {
  Run(100, {{0, [] { SoundLoop(9); }}, {1, [] { MixerStopLoopBySfxId(9, 1); }}, {5, [] { SoundLoop(9); }}});
  EXPECT_EQ(LoopsOf(9), 0);
  EXPECT_FALSE(audio.IsPlaying(9));
}

TEST_F(MixerTest, LoopsWhoseFadesEndTogetherAreBothRemoved) {
  Run(80, {{0, [] {
              SoundLoop(9);
              SoundLoop(18);
              SoundLoop(6);
            }},
           {3, [] {
              MixerStopLoopBySfxId(9, 2);
              MixerStopLoopBySfxId(18, 2);
            }}});
  EXPECT_EQ(LoopsOf(9) + LoopsOf(18), 0);
  EXPECT_EQ(LoopsOf(6), 1);
  std::vector<uint64_t> stops;
  for (const auto& c : audio.calls())
    if (c.op == Op::Stop) stops.push_back(c.frame - first_);
  EXPECT_EQ(stops, (std::vector<uint64_t>{64, 64}));
}

TEST_F(MixerTest, SoundOffStartsEverythingSilentAndKeepsLoopsSilent) {
  CfgSet("sound", 0);
  Run(5, {{0, [] {
             Sound(13);
             SoundLoop(9);
           }}});
  EXPECT_EQ(Starts(13), std::vector<int>{0});
  EXPECT_DOUBLE_EQ(GainAt(13, 1), 0);
  EXPECT_DOUBLE_EQ(GainAt(9, 1), 0);
  MixerLevelsUpdate();
  Run(1);
  EXPECT_DOUBLE_EQ(GainAt(9, 5, 100), 0);
  // Sound on again brings the non-music loops back at level x volume over 60 ms.
  CfgSet("sound", 0.6);
  MixerLevelsUpdate();
  Run(1);
  EXPECT_NEAR(GainAt(9, 6, 60), 0.6, 1e-9);
}

TEST_F(MixerTest, RestoringLeavesALoopThatIsFadingOut) {
  Run(30, {{0, [] { SoundLoop(9); }}, {2, [] { MixerStopLoopBySfxId(9, 1); }}, {10, [] { MixerRestoreLoops(0.6); }}});
  // Still on the 600 ms ramp that began in frame 2: halfway 300 ms (18 frames) later.
  EXPECT_NEAR(GainAt(9, 20), 0.3, 1e-9);
}

}  // namespace

// Levels and music come from the settings, at room start and from the toggles.
class MixerLevelsTest : public GameTest {
 protected:
  double MusicGainAfter(double ms) const { return audio.GainAt(sound_music, RecordingAudio::FrameMs(w.frame) + ms); }
  std::vector<uint64_t> MusicStarts() const { return audio.Starts(sound_music); }
};

TEST_F(MixerLevelsTest, MusicStartsAtRoomStartAtSoundTimesMusicLevel) {
  StartGameOnTitle();
  RunFrames(1);
  ASSERT_EQ(MusicStarts(), std::vector<uint64_t>{0});
  EXPECT_NEAR(MusicGainAfter(0), 0.6 * 0.5, 1e-9);
  EXPECT_TRUE(MusicIsPlaying());
  // The run's MusicStart fades it to the music level alone.
  MusicStart();
  EXPECT_NEAR(MusicGainAfter(120), 0.5, 1e-9);
  EXPECT_EQ(MusicStarts().size(), 1u);
}

TEST_F(MixerLevelsTest, WithSoundOffTheMusicStartsSilentAndRisesAtTheRunStart) {
  StartGameOnTitle();
  CfgSet("sound", 0);  // in force when the music queued at room start begins
  RunFrames(2);
  EXPECT_TRUE(MusicIsPlaying());
  EXPECT_DOUBLE_EQ(MusicGainAfter(0), 0);
  MusicStart();
  EXPECT_NEAR(MusicGainAfter(60), 0.25, 1e-9);
  EXPECT_NEAR(MusicGainAfter(120), 0.5, 1e-9);
}

TEST_F(MixerLevelsTest, MusicOffLeavesTheLoopPlayingSilentlyAndOnFadesItBack) {
  StartGame();
  RunFrames(2);
  MusicToggle();
  EXPECT_EQ(CfgGet("music"), 0.0);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(MusicGainAfter(0), 0);
  EXPECT_TRUE(MusicIsPlaying());
  MusicToggle();
  EXPECT_EQ(CfgGet("music"), 0.5);
  EXPECT_NEAR(MusicGainAfter(120), 0.5, 1e-9);
  EXPECT_EQ(MusicStarts().size(), 1u);
  // Sound toggles leave the music alone.
  SoundToggle();
  EXPECT_NEAR(MusicGainAfter(200), 0.5, 1e-9);
}

TEST_F(MixerLevelsTest, TogglesSwitchBetweenOffAndTheirFixedLevel) {
  StartGame();
  struct Case {
    const char* key;
    nlohmann::json before, after;
  };
  const Case cases[] = {{"sound", 0.6, 0.0}, {"sound", 0, 0.6}, {"sound", 0.3, 0.0}, {"sound", "loud", 0.6},
                        {"music", 0.5, 0.0}, {"music", 0, 0.5}, {"music", 1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + c.before.dump());
    CfgSet(c.key, c.before);
    if (std::string(c.key) == "sound") {
      SoundToggle();
    } else {
      MusicToggle();
    }
    EXPECT_EQ(CfgGet(c.key), c.after);
  }
}

TEST_F(MixerLevelsTest, MusicStartDuringAFadeOutCallsTheStopOff) {
  StartGame();
  RunFrames(20);
  MixerStopLoopBySfxId(sound_music, 1);
  RunFrames(10);
  MusicStart();
  RunFrames(80);
  EXPECT_TRUE(MusicIsPlaying());
  EXPECT_NEAR(MusicGainAfter(0), 0.6 * 0.5, 1e-9);
}

TEST_F(MixerLevelsTest, RestartStopsEverySound) {
  StartGame();
  RunFrames(2);
  w.RequestRestart();
  RunFrames(1);
  bool stopped = false;
  for (const auto& c : audio.calls()) stopped |= c.op == Op::StopAll;
  EXPECT_TRUE(stopped);
}
