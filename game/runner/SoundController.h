#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The runner's sound relay: short clips on two alternating sources (so a jump does not
// cut a strike short) and a few on the component's own source. Clips left unset in the
// scene are the generated ones.
class SoundController : public engine::Component {
  TILTRUN_COMPONENT(SoundController)
 public:
  engine::AudioClip* clickSound = nullptr;
  engine::AudioClip* singleJumpSound = nullptr;
  engine::AudioClip* coinHitSound = nullptr;
  engine::AudioClip* powerickup = nullptr;
  engine::AudioClip* StarsSound = nullptr;
  engine::AudioClip* coinCounting = nullptr;
  engine::AudioClip* attack1 = nullptr;
  engine::AudioClip* thowSound = nullptr;
  engine::AudioClip* hurt1 = nullptr;
  engine::AudioClip* hurt2 = nullptr;
  std::vector<engine::Handle<engine::AudioSource>> audioSources;

  static SoundController* Static() { return s_static.get(); }

  void swithAudioSources(engine::AudioClip* clip);
  void PlaySingleJumpSound() { swithAudioSources(singleJumpSound); }
  void playWeaponThrow() { swithAudioSources(thowSound); }
  void PlayClickSound() { swithAudioSources(clickSound); }
  void PlayAttack1() { swithAudioSources(attack1); }
  void Playhurt();
  void playcoinCounting() { PlayOwn(coinCounting); }
  void playPickUp() { PlayOwn(powerickup); }
  void playCoinHit() { PlayOwn(coinHitSound); }
  void playStarsSound() { PlayOwn(StarsSound); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayOwn(engine::AudioClip* clip);
  static inline engine::Handle<SoundController> s_static;
};

}  // namespace game
