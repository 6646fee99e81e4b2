#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A coloured, optionally textured and rounded rectangle; Filled images show only part of
// themselves (progress bars, radial timers).
class Image : public Graphic {
  TILTRUN_COMPONENT(Image)
 public:
  enum class Type { Simple = 0, Filled = 1 };
  // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  // A file under assets/textures (name with or without .png) or an absolute path;
  // empty draws plain colour. textureObject, set from code, wins over the name.
  std::string texture;
  std::shared_ptr<Texture> textureObject;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  float cornerRadius = 0.f;

  void Populate(UiDrawList& list, const Mat4& matrix, float alpha) const override;
};

}  // namespace engine
