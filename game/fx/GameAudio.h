#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/StoredVolume.h"


namespace engine {
class Button;
}

namespace game {

class Checkpoint;

// The game's sound, all of it generated (the loops after the first frame): a looping music track and the
// effects (roll, jump, gate, door, countdown, bonus, time loss, kill, click). Listens to
// the level's events, plays scene-wired "PlaySound" names, and applies the stored
// volumes "musicVol" and "sfxVol" (0..1) every frame, so the settings sliders act at once.
// Lives on an object kept across scene loads; a run without a sound device is silent.
class GameAudio : public engine::Component {
  TILTRUN_COMPONENT(GameAudio)
 public:
  static constexpr float kDefaultVolume = StoredVolume::kDefault;

  // The generated clip of an effect ("jump", "gate", ...) or "music"; null if unknown.
  static engine::AudioClip* Clip(const std::string& name);
  // Plays an effect at the stored effects volume; unknown names are logged once.
  void Play(const std::string& name, float volumeScale = 1.f);
  static float musicVolume();
  static float sfxVolume();

  // Sources, for tests and the light show.
  engine::AudioSource* music() const { return m_music.get(); }
  engine::AudioSource* effects() const { return m_sfx.get(); }
  engine::AudioSource* roll() const { return m_roll.get(); }
  const std::string& lastPlayed() const { return m_lastPlayed; }

  static GameAudio* Current();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Checkpoint_OnPlayerEnter(Checkpoint* checkpoint);
  void Scene_OnLoaded(engine::Scene scene, int mode);
  void GameManager_OnGetExtraTime(float amount);
  void Ball_OnGetKilled();
  void Button_OnPressed(engine::Button* button);
  void WatchLevel();
  // Gives the music and the rolling loop their clips and starts them.
  void AttachLoops();

  engine::Handle<engine::AudioSource> m_music, m_sfx, m_roll;
  engine::Handle<engine::Component> m_watchedManager;  // the GameManager listened to
  engine::Handle<engine::Component> m_watchedBall;
  std::string m_lastPlayed;
  std::string m_lastCount;
  float m_lastVy = 0;
  float m_lastDoorY = 0;
  bool m_doorMoving = false;
  int m_updates = 0;
  bool m_loopsAttached = false;
  engine::Handle<engine::Transform> m_door;
};

}  // namespace game
