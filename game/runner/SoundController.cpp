/*
 * Fills in missing clips, publishes one controller for other code to reach, and plays its sounds
 * through two groups of sources. Action sounds go through swithAudioSources to the first two
 * entries of audioSources, while reward sounds go through PlayOwn to the source on the same
 * object. Update keeps all of these at the stored effects volume.
 */
#include "game/runner/SoundController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/TypeInfo.h"
#include "game/core/StoredVolume.h"
#include "game/runner/RunnerSounds.h"

namespace game {

void SoundController::Awake() {
  // Takes the pointer by reference, so the assignment reaches the field itself. A clip already set
  // is kept.
  auto fill = [](engine::AudioClip*& clip, const char* name) {
    if (!clip) clip = RunnerSounds::Get(name);
  };
  fill(clickSound, "click");
  fill(singleJumpSound, "jump");
  fill(coinHitSound, "coinHit");
  fill(powerickup, "powerup");
  fill(StarsSound, "stars");
  fill(coinCounting, "coinCounting");
  fill(attack1, "attack");
  fill(thowSound, "throw");
  fill(hurt1, "hurt1");
  fill(hurt2, "hurt2");
}

// Static() gives null until this has run, so callers check it. A later controller replaces an
// earlier one.
void SoundController::Start() { s_static = this; }

void SoundController::Update() {
  // The effects volume of the settings screen, as the ball game's sounds use it.
  const float v = StoredVolume::sfx();
  for (auto& s : audioSources)
    if (s) s->volume = v;
  if (auto* own = GetComponent<engine::AudioSource>()) own->volume = v;
}

void SoundController::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so an old controller going away
  // does not unhook its replacement.
  if (s_static.get() == this) s_static = nullptr;
}

// Does nothing unless both sources and the clip exist, so an incomplete scene is silent rather
// than failing.
void SoundController::swithAudioSources(engine::AudioClip* clip) {
  if (audioSources.size() < 2 || !audioSources[0] || !audioSources[1] || !clip) return;
  // Only the first source is tested: the second is used whenever the first is busy, even if it is
  // playing too.
  if (audioSources[0]->isPlaying())
    audioSources[1]->PlayOneShot(clip);
  else
    audioSources[0]->PlayOneShot(clip);
}

// A draw of 1 or more picks hurt1; zero and the negatives pick hurt2, which is therefore heard
// more often.
void SoundController::Playhurt() { swithAudioSources(engine::Random::Range(-3, 3) >= 1 ? hurt1 : hurt2); }

void SoundController::PlayOwn(engine::AudioClip* clip) {
  if (auto* own = GetComponent<engine::AudioSource>(); own && clip) own->PlayOneShot(clip);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSoundControllerTypes() {
  engine::Register<SoundController>("SoundController", "Component")
      .Field("clickSound", &SoundController::clickSound)
      .Field("singleJumpSound", &SoundController::singleJumpSound)
      .Field("coinHitSound", &SoundController::coinHitSound)
      .Field("powerickup", &SoundController::powerickup)
      .Field("StarsSound", &SoundController::StarsSound)
      .Field("coinCounting", &SoundController::coinCounting)
      .Field("attack1", &SoundController::attack1)
      .Field("thowSound", &SoundController::thowSound)
      .Field("hurt1", &SoundController::hurt1)
      .Field("hurt2", &SoundController::hurt2)
      .Field("audioSources", &SoundController::audioSources)
      .Command("PlaySingleJumpSound", &SoundController::PlaySingleJumpSound)
      .Command("playWeaponThrow", &SoundController::playWeaponThrow)
      .Command("PlayClickSound", &SoundController::PlayClickSound)
      .Command("PlayAttack1", &SoundController::PlayAttack1)
      .Command("Playhurt", &SoundController::Playhurt)
      .Command("playcoinCounting", &SoundController::playcoinCounting)
      .Command("playPickUp", &SoundController::playPickUp)
      .Command("playCoinHit", &SoundController::playCoinHit)
      .Command("playStarsSound", &SoundController::playStarsSound);
}

}  // namespace game
