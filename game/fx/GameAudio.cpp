/*
 * Drives three audio sources on one object: a music loop, a rolling loop and a shared source for
 * one-shot effects. Awake creates the sources and subscribes to the global events. Update starts
 * the loops on its second call, and each frame it derives volumes, pitch and effects from the
 * ball, the countdown and the door, comparing them with what the last frame saw. Level objects
 * change with the scene, so they are watched through handles that a scene load clears and
 * WatchLevel fills again. OnDestroy undoes the subscriptions.
 */
#include "game/fx/GameAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneCommands.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/Checkpoint.h"
#include "game/core/Countdown.h"
#include "game/core/Door.h"
#include "game/core/GameManager.h"
#include "game/core/StoredVolume.h"
#include "game/fx/GameSounds.h"
#include "game/player/Ball.h"

namespace game {

using namespace engine;

namespace {

GameAudio* g_current = nullptr;

// Mix levels under the stored volumes.
constexpr float kMusicLevel = 0.45f;
constexpr float kRollLevel = 0.5f;
}  // namespace

GameAudio* GameAudio::Current() { return g_current; }
AudioClip* GameAudio::Clip(const std::string& name) { return GameSounds::Get(name); }
float GameAudio::musicVolume() { return StoredVolume::music(); }
float GameAudio::sfxVolume() { return StoredVolume::sfx(); }

void GameAudio::Awake() {
  g_current = this;
  auto make = [&](AudioClip* clip, bool loop) {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    s->loop = loop;
    return s;
  };
  // The loops get their clips after the first frame (AttachLoops): synthesising the music
  // is a third of the start-up's own work, and the menu shows sooner without it.
  m_music = make(nullptr, true);
  m_roll = make(nullptr, true);
  m_sfx = make(nullptr, false);
  m_music->volume = kMusicLevel * musicVolume();
  m_roll->volume = 0;
  Checkpoint::OnPlayerEnter.Add(this, &GameAudio::Checkpoint_OnPlayerEnter);
  Button::AnyPressed.Add(this, &GameAudio::Button_OnPressed);
  Runtime::Get().sceneLoaded.Add(this, &GameAudio::Scene_OnLoaded);
  // The callback captures nothing and looks up g_current on every call, so it holds no pointer to
  // an instance that may be gone.
  SceneCommands::SetSoundPlayer([](GameObject&, const std::string& sound) {
    if (g_current) g_current->Play(sound);
  });
}

void GameAudio::OnDestroy() {
  Checkpoint::OnPlayerEnter.Remove(this, &GameAudio::Checkpoint_OnPlayerEnter);
  Button::AnyPressed.Remove(this, &GameAudio::Button_OnPressed);
  if (Runtime::Exists()) Runtime::Get().sceneLoaded.Remove(this, &GameAudio::Scene_OnLoaded);
  if (auto* gm = dynamic_cast<GameManager*>(m_watchedManager.get())) gm->OnGetExtraTime.Remove(this, &GameAudio::GameManager_OnGetExtraTime);
  if (auto* b = dynamic_cast<Ball*>(m_watchedBall.get())) b->onGetKilled.Remove(this, &GameAudio::Ball_OnGetKilled);
  // If a later instance has taken over, its pointer and sound player are left in place.
  if (g_current == this) {
    g_current = nullptr;
    SceneCommands::SetSoundPlayer(nullptr);
  }
}

void GameAudio::Play(const std::string& name, float volumeScale) {
  AudioClip* clip = Clip(name);
  if (!clip || name == "music" || name == "roll") {
    Log::Warning("GameAudio: no effect named '" + name + "'", this);
    return;
  }
  // Recorded even if the source is disabled, so lastPlayed() names the last accepted effect, heard
  // or not.
  m_lastPlayed = name;
  if (m_sfx && m_sfx->isActiveAndEnabled()) m_sfx->PlayOneShot(clip, volumeScale * sfxVolume());
}

void GameAudio::Checkpoint_OnPlayerEnter(Checkpoint*) { Play("gate"); }
void GameAudio::GameManager_OnGetExtraTime(float amount) { Play(amount >= 0 ? "bonus" : "loss"); }
void GameAudio::Ball_OnGetKilled() { Play("kill"); }
void GameAudio::Button_OnPressed(Button*) { Play("click"); }

void GameAudio::Scene_OnLoaded(Scene, int) {
  m_watchedManager = nullptr;
  m_watchedBall = nullptr;
  m_door = nullptr;
  // Forgotten so that the new scene's first figure beeps even if it equals the last one shown.
  m_lastCount.clear();
}

// Attaches to the level manager and the ball of the current scene once they exist.
void GameAudio::WatchLevel() {
  GameManager* gm = GameManager::Instance();
  // WatchLevel runs every frame; this comparison keeps the handler from being added again to a
  // manager already watched.
  if (gm && m_watchedManager.get() != gm) {
    gm->OnGetExtraTime.Add(this, &GameAudio::GameManager_OnGetExtraTime);
    m_watchedManager = gm;
  }
  PlayerBall* ball = gm ? gm->ball.get() : nullptr;
  if (ball && m_watchedBall.get() != ball) {
    ball->onGetKilled.Add(this, &GameAudio::Ball_OnGetKilled);
    m_watchedBall = ball;
  }
}

void GameAudio::AttachLoops() {
  m_loopsAttached = true;
  if (m_music) {
    m_music->clip = Clip("music");
    m_music->Play();
  }
  if (m_roll) {
    m_roll->clip = Clip("roll");
    m_roll->Play();
  }
}

void GameAudio::Update() {
  // The second Update comes after the first frame has been drawn.
  if (!m_loopsAttached && ++m_updates >= 2) AttachLoops();
  if (m_music) m_music->volume = kMusicLevel * musicVolume();
  WatchLevel();
  GameManager* gm = dynamic_cast<GameManager*>(m_watchedManager.get());
  Ball* ball = dynamic_cast<Ball*>(m_watchedBall.get());
  float roll = 0;
  if (gm && ball && ball->m_Rigidbody() && !ball->m_Rigidbody()->isKinematic) {
    const Vec3 v = ball->m_Rigidbody()->velocity();
    // Horizontal speed only, so a falling ball does not sound as if it rolled faster.
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    if (ball->isGrounded && gm->inPlayMode()) roll = std::min(speed / 9.f, 1.f);
    // From 0.6 at rest to 1.5 at speed 12 and above; speed 6 gives 1.05. The pitch follows the
    // speed in the air too, while the volume is then 0.
    if (m_roll) m_roll->pitch = 0.6f + std::min(speed / 12.f, 1.f) * 0.9f;
    // A jump: the upward speed leaps in one frame.
    if (v.y - m_lastVy > 3.f && v.y > 2.f) Play("jump");
    // Kept for the next frame's jump test: going from 0 to 5 counts as a jump, while a landing,
    // from -8 to 0, is a bigger leap but fails the test for a speed above 2.
    m_lastVy = v.y;
  } else {
    m_lastVy = 0;
  }
  if (m_roll) m_roll->volume = kRollLevel * roll * sfxVolume();

  // The count: a beep on every new figure, a higher one as the clock starts.
  if (Countdown* count = Countdown::Showing()) {
    const std::string text = count->m_Text ? count->m_Text->text : std::string();
    // The texts "3", "3", "2" on three frames beep twice, since a repeated figure is skipped.
    if (text != m_lastCount && !text.empty()) Play(text == "0" ? "go" : "count");
    m_lastCount = text;
  } else {
    m_lastCount.clear();
  }

  // The door of the segment in play: a rumble as it starts to move.
  Door* door = gm && gm->currentCheckpoint ? gm->currentCheckpoint->door.get() : nullptr;
  Transform* panel = door ? door->doorTransform.get() : nullptr;
  // A change of door only takes a new starting height, so the difference between two panels'
  // heights is not heard as movement.
  if (panel != m_door.get()) {
    m_door = panel;
    m_lastDoorY = panel ? panel->position().y : 0;
    m_doorMoving = false;
  } else if (panel) {
    const float y = panel->position().y;
    const bool moving = std::abs(y - m_lastDoorY) > 1e-4f;
    // Sounds once per movement: m_doorMoving must first fall back to false, through a frame at
    // rest or a change of door, before the next rumble.
    if (moving && !m_doorMoving) Play("door");
    m_doorMoving = moving;
    m_lastDoorY = y;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGameAudioTypes() {
  Register<GameAudio>("GameAudio", "Component")
                 .Command("Play", +[](GameAudio& a, const Value& v) { a.Play(v.is_string() ? v.get<std::string>() : std::string()); }, true);
}

}  // namespace game
