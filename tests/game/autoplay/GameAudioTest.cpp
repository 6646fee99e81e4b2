// The game's generated sound: every clip exists and is sane, stored volumes reach the
// sources, scene-wired PlaySound names reach the effects, and a headless run is silent
// but works.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneCommands.h"
#include "engine/ui/Button.h"
#include "game/fx/GameAudio.h"
#include "game/core/StoredVolume.h"
#include "game/fx/GameSounds.h"
#include "game/ui/GameConfig.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using namespace game;

namespace {

struct Audio : ::testing::Test {
  void SetUp() override {
    dir = testsupport::ScratchDir("game-audio-prefs");
    std::filesystem::remove_all(dir);
    PlayerPrefs::SetDirectory(dir);
    PlayerPrefs::DeleteAll();
    Platform::setHeadless(true);
  }
  GameAudio* Make() { return GameObject::Create("GameAudio")->AddComponent<GameAudio>(); }
  std::string dir;
  Runtime rt;
};

TEST_F(Audio, EveryNamedSoundIsGeneratedAudibleAndInRange) {
  for (const char* name : GameSounds::kNames) {
    SCOPED_TRACE(name);
    AudioClip* clip = GameSounds::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, GameSounds::Get(name));  // made once
    ASSERT_GT(clip->samples(), 100);
    float peak = 0;
    for (float s : *clip->data()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.f);
  }
  EXPECT_EQ(GameSounds::Get("fanfare"), nullptr);
  // The music loops on whole bars of 112 beats a minute.
  AudioClip* music = GameSounds::Get("music");
  EXPECT_NEAR(music->length(), 8 * 4 * 60.0 / 112.0, 0.001);
}

// The music is synthesised after the first frame, so the first frame is not kept waiting
// for it; from the second frame on it loops, as does the rolling sound.
TEST_F(Audio, TheLoopsStartRightAfterTheFirstFrame) {
  GameAudio* audio = Make();
  rt.Frame(0.02);
  EXPECT_EQ(audio->music()->clip, nullptr) << "nothing synthesised before the first frame is drawn";
  rt.Frame(0.02);
  EXPECT_EQ(audio->music()->clip, GameSounds::Get("music"));
  EXPECT_EQ(audio->roll()->clip, GameSounds::Get("roll"));
  EXPECT_TRUE(audio->music()->isPlaying());
  EXPECT_TRUE(audio->roll()->isPlaying());
}

TEST_F(Audio, StoredVolumesReachMusicAndEffects) {
  struct Case {
    bool stored;
    float music, sfx;
    float expectMusic, expectSfx;
  } cases[] = {{false, 0, 0, GameAudio::kDefaultVolume, GameAudio::kDefaultVolume},
               {true, 0.25f, 1.f, 0.25f, 1.f},
               {true, 0.f, 0.5f, 0.f, 0.5f},
               {true, 7.f, -3.f, 1.f, 0.f},  // out of range: clamped
               {true, NAN, 0.3f, GameAudio::kDefaultVolume, 0.3f}};
  GameAudio* audio = Make();
  PlayerPrefs::SetFloat(StoredVolume::kMusicKey, 1.f);
  rt.Frame(0.02);
  const float full = audio->music()->volume;  // the music's level at a stored 1
  for (auto& c : cases) {
    PlayerPrefs::DeleteAll();
    if (c.stored) {
      PlayerPrefs::SetFloat(StoredVolume::kMusicKey, c.music);
      PlayerPrefs::SetFloat(StoredVolume::kSfxKey, c.sfx);
    }
    rt.Frame(0.02);  // the sliders act at once: read every frame
    EXPECT_FLOAT_EQ(GameAudio::musicVolume(), c.expectMusic);
    EXPECT_FLOAT_EQ(GameAudio::sfxVolume(), c.expectSfx);
    // The settings sliders show what plays.
    EXPECT_FLOAT_EQ(GameConfig::musicVol(), c.expectMusic);
    EXPECT_FLOAT_EQ(GameConfig::sfxVol(), c.expectSfx);
    EXPECT_NEAR(audio->music()->volume, full * c.expectMusic, 1e-5f);
  }
  EXPECT_TRUE(audio->music()->isPlaying());
  EXPECT_TRUE(audio->music()->loop);
}

TEST_F(Audio, EveryButtonPressClicksUnlessTheButtonIsDisabled) {
  GameAudio* audio = Make();
  rt.Frame(0.02);
  auto* on = GameObject::Create("Play")->AddComponent<Button>();
  auto* off = GameObject::Create("Locked")->AddComponent<Button>();
  off->setInteractable(false);
  off->Press();
  EXPECT_EQ(audio->lastPlayed(), "");
  on->Press();
  EXPECT_EQ(audio->lastPlayed(), "click");
  EXPECT_TRUE(audio->effects()->isPlaying());
}

TEST_F(Audio, SceneWiredSoundsPlayAsEffects) {
  GameAudio* audio = Make();
  rt.Frame(0.02);
  GameObject* button = GameObject::Create("Button");
  SceneCommands::PlaySound(*button, "click");
  EXPECT_EQ(audio->lastPlayed(), "click");
  EXPECT_TRUE(audio->effects()->isPlaying());
  LogCapture log;
  audio->Play("nothing");
  EXPECT_EQ(audio->lastPlayed(), "click");
  EXPECT_TRUE(log.Contains("no effect named 'nothing'"));
  // Headless: the mixer advances with the frames, so the click ends on its own.
  for (int i = 0; i < 10; ++i) rt.Frame(0.02);
  EXPECT_FALSE(audio->effects()->isPlaying());
}

// A new player hears the game: the very first launch stores audible volumes, while a
// player's own 0, or preferences from before (without volumes), are left as they are.
TEST(FirstLaunch, StoresAudibleVolumesOnlyWhenNothingWasStored) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> before;  // empty: no preferences file
    float music, sfx;                                   // read after one run; -1: absent
  } cases[] = {
      {"first launch", {}, StoredVolume::kFirstMusic, StoredVolume::kFirstSfx},
      {"the player's silence", {{"musicVol", 0.f}, {"sfxVol", 0.f}}, 0.f, 0.f},
      {"older preferences", {{"someLevel", 1.f}}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = testsupport::ScratchDir(std::string("firstlaunch-") + c.what);
    if (!c.before.empty()) {
      Runtime rt;
      PlayerPrefs::SetDirectory(dir);
      PlayerPrefs::DeleteAll();
      for (auto& [k, v] : c.before) PlayerPrefs::SetFloat(k, v);
      ASSERT_TRUE(PlayerPrefs::Save());
    }
    const std::string cmd = std::string(TILTRUN_BINARY) + " --headless --frames 2 --prefs '" + dir + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Runtime rt;
    PlayerPrefs::SetDirectory(dir);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicVol", -1), c.music);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfxVol", -1), c.sfx);
  }
}

// Each clip's length is given before its samples exist (a run nobody hears never makes
// them): it must be the length its recipe makes.
TEST_F(Audio, EveryClipIsAsLongAsItsRecipeMakesIt) {
  for (const char* name : GameSounds::kNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GameSounds::Synthesise(name).size(), static_cast<size_t>(GameSounds::Get(name)->samples()));
  }
}

// A windowed run: the device drives the mixer, and the menu's music is made and heard.
TEST_F(Audio, TheMusicPlaysThroughASoundDevice) {
  AudioMixer& mixer = AudioMixer::Get();
  mixer.SetDeviceDriven(true);  // as the sound device does when it opens
  PlayerPrefs::SetFloat(StoredVolume::kMusicKey, 1.f);  // the game starts with it off
  GameAudio* audio = Make();
  rt.Frame(0.02);
  rt.Frame(0.02);
  ASSERT_TRUE(audio->music()->isPlaying());
  EXPECT_TRUE(GameSounds::Get("music")->samplesMade()) << "made before the device asks for it";
  std::vector<float> out(4096 * 2);
  mixer.Mix(out.data(), 4096);  // the device's pull
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f) << "the music is heard";
  audio->Play("jump");
  EXPECT_TRUE(GameSounds::Get("jump")->samplesMade()) << "an effect is made when it is first played";
  mixer.SetDeviceDriven(false);
}

// Headless, with no device and nothing reading a spectrum, the loops play (time moves,
// they loop) but their samples are never made.
TEST_F(Audio, AHeadlessRunMakesNoSamples) {
  if (GameSounds::Get("music")->samplesMade()) GTEST_SKIP() << "made by an earlier test in this process";
  GameAudio* audio = Make();
  for (int i = 0; i < 50; ++i) rt.Frame(0.02);
  audio->Play("gate");
  ASSERT_TRUE(audio->music()->isPlaying());
  EXPECT_GT(audio->music()->time(), 0.9f);
  EXPECT_TRUE(audio->effects()->isPlaying());
  for (const char* name : {"music", "roll", "gate"}) EXPECT_FALSE(GameSounds::Get(name)->samplesMade()) << name;
}

}  // namespace
