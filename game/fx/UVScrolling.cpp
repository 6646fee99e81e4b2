/*
 * Keeps a running texture offset and writes it to one of the renderer's materials once a frame,
 * after the Update calls.
 */
#include "game/fx/UVScrolling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void UVScrolling::LateUpdate() {
  // Advances before the checks below, so at a rate of (1, 0) two seconds with the renderer off
  // still add 2 to x, and the texture reappears at that offset.
  m_uvOffset += uvAnimationRate * engine::Time::deltaTime();
  auto* r = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!r || !r->enabled()) return;
  const auto& own = r->materials();
  // The range test comes first because indexing past the end of the vector is undefined; an empty
  // slot is treated like a bad index.
  if (materialIndex < 0 || materialIndex >= static_cast<int>(own.size()) || !own[static_cast<size_t>(materialIndex)]) {
    engine::Log::Error("UVScrolling: o renderer não tem o material " + std::to_string(materialIndex), this);
    return;
  }
  own[static_cast<size_t>(materialIndex)]->SetTextureOffset(textureName, m_uvOffset);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterUVScrollingTypes() {
  engine::Register<UVScrolling>("UVScrolling", "Component")
      .Field("materialIndex", &UVScrolling::materialIndex)
      .Field("uvAnimationRate", &UVScrolling::uvAnimationRate)
      .Field("textureName", &UVScrolling::textureName);
}

}  // namespace game
