/*
 * Passes a slider's value to the main camera's depth of field. Start looks the effect up once by
 * tag and warns if there is none; from then on both focus calls end in SetFocus, which does
 * nothing without the effect.
 */
#include "game/ui/Sliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/DepthOfField.h"
#include "engine/ui/Slider.h"

namespace game {

void Sliders::Start() {
  engine::GameObject* camera = engine::FindWithTag("MainCamera");
  fmDof = camera ? camera->GetComponent<engine::DepthOfField>() : nullptr;
  if (!fmDof) engine::Log::Warning("Sliders: a câmera \"MainCamera\" não tem DepthOfField; o foco não muda", this);
}

void Sliders::Focus(const engine::Slider& slider) { SetFocus(slider.value()); }

void Sliders::SetFocus(float value) {
  if (fmDof) fmDof->focusDistance = value;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSlidersTypes() {
  // The command "Focus" is bound to SetFocus, the form taking a plain float, not to the method
  // named Focus.
  engine::Register<Sliders>("Sliders", "Component")
                 .Field("fmDof", &Sliders::fmDof, {.label = "Profundidade de campo", .tooltip = "Achada na câmera principal ao começar", .readOnly = true})
                 .Command("Focus", &Sliders::SetFocus);
}

}  // namespace game
