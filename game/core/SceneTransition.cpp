/*
 * Runs a scene change as a chain of promises: darken, load, clear, destroy. LoadScene stores the
 * target in `scene` and starts the chain, unless there is no instance or one is already running.
 * The steps finish over many frames, so the callbacks hold handles instead of raw pointers, and
 * Update has to keep the timer going for the load to be noticed.
 */
#include "game/core/SceneTransition.h"

#include <memory>

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {

using namespace engine;


void SceneTransition::OnEnable() {
  transform()->SetAsLastSibling();
  // The object must outlive the scene it replaces, or nothing would be left to clear the overlay.
  DontDestroyOnLoad(gameObject());
}

void SceneTransition::Update() { timer->Update(Time::deltaTime()); }

void SceneTransition::LoadScene(const std::string& sceneName) {
  SceneTransition* t = Instance();
  if (!t || t->m_busy) return;
  t->scene = sceneName;
  t->PerformTransition();
}

void SceneTransition::LoadScene(int sceneIndex) {
  SceneTransition* t = Instance();
  if (!t || t->m_busy) return;
  t->scene = sceneIndex;
  t->PerformTransition();
}

// The image may be destroyed while the tween runs, so both callbacks test the handle before
// touching it. Unscaled time lets the fade proceed even when the game's time scale is 0.
Promise<void> SceneTransition::Fade(float alpha, float duration) {
  if (!m_Image) return Promise<void>::Rejected("NullReferenceException: SceneTransition has no m_Image");
  Handle<Image> image = m_Image;
  return Tween::FadeTo(
             image.get(), [image] { return image ? image->color : Color(0.f); },
             [image](const Color& c) {
               if (image) image->color = c;
             },
             alpha, duration)
      .SetUnscaled()
      .AsPromise();
}

Promise<void> SceneTransition::PerformDarken() { return Fade(1.f, darkenTime); }
Promise<void> SceneTransition::PerformClear() { return Fade(0.f, clearTime); }

// `scene` holds an index, a name or nothing; nothing gives a rejected promise, which skips the
// clearing step.
Promise<void> SceneTransition::Load() {
  std::shared_ptr<AsyncOperation> op;
  if (std::holds_alternative<int>(scene))
    op = SceneManager::LoadSceneAsync(std::get<int>(scene));
  else if (std::holds_alternative<std::string>(scene))
    op = SceneManager::LoadSceneAsync(std::get<std::string>(scene));
  else
    return Promise<void>::Rejected("SceneTransition has no scene to load");
  // The lambda's copy of `op` keeps the operation alive until the timer sees it done.
  return timer->WaitUntil([op](const TimeData&) { return op->isDone; });
}

void SceneTransition::PerformTransition() {
  m_busy = true;
  // Empties if the object is destroyed midway; the next step then rejects instead of using a dead
  // object.
  Handle<SceneTransition> self(this);
  PerformDarken()
      .Then([self] { return self ? self->Load() : Promise<void>::Rejected("the transition was destroyed"); })
      .Then([self] { return self ? self->PerformClear() : Promise<void>::Rejected("the transition was destroyed"); })
      .Then([self] {
        if (self) Destroy(self->gameObject());
      })
      .Done();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSceneTransitionTypes() {
  Register<SceneTransition>("SceneTransition", "BaseBehaviour")
                        .Field("m_Image", &SceneTransition::m_Image)
                        .Field("darkenTime", &SceneTransition::darkenTime)
                        .Field("clearTime", &SceneTransition::clearTime)
                        .Property("ClearTime", &SceneTransition::ClearTime, &SceneTransition::setClearTime)
                        .Command("LoadScene", +[](SceneTransition&, const Value& v) {
                          // A whole number loads by index and a string by name; other values do
                          // nothing.
                          if (v.is_number_integer()) SceneTransition::LoadScene(v.get<int>());
                          else if (v.is_string()) SceneTransition::LoadScene(v.get<std::string>());
                        }, true);
}

}  // namespace game
