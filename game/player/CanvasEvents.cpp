#include "game/player/CanvasEvents.h"

#include "engine/data/TypeInfo.h"
#include "engine/ui/Image.h"
#include "game/util/Colors.h"

namespace game {

namespace {
}  // namespace

void CanvasEvents::OnEnable() {
  // The image is what the UI hit test finds: keep one, but draw nothing.
  if (auto* image = GetComponent<engine::Image>()) {
    if (hideImageOnEnable) image->color = SceneQuery::Colors::WithAlpha(image->color, 0.f);
  } else {
    auto* added = gameObject()->AddComponent<engine::Image>();
    added->color = SceneQuery::Colors::WithAlpha(added->color, 0.f);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCanvasEventsTypes() {
  engine::Register<CanvasEvents>("CanvasEvents", "Component")
                 .Field("hideImageOnEnable", &CanvasEvents::hideImageOnEnable,
                        {.label = "Esconder imagem ao iniciar",
                         .tooltip = "Quando o objeto for iniciado, colocar o alpha da imagem como 0f"});
}

}  // namespace game
