/*
 * Turns an image's fields into one quad command for the canvas's draw list, or into none when
 * nothing of it would show.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
}

void Image::Populate(UiDrawList& list, const Mat4& matrix, float alpha) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Quad;
  c.matrix = matrix;
  c.rect = rt->rect();
  c.color = FinalColor(alpha);
  // A negative radius counts as 0, square corners.
  c.cornerRadius = std::max(0.f, cornerRadius);
  c.texture = texture;
  c.textureObject = textureObject;
  c.fillMethod = fillMethod;
  c.fillOrigin = fillOrigin;
  // Only Filled images heed fillAmount: 0.3 on a Simple one still draws it whole, while a Filled
  // one at 1.4 is held to 1.
  c.fillAmount = type == Type::Filled ? std::clamp(fillAmount, 0.f, 1.f) : 1.f;
  c.fillClockwise = fillClockwise;
  // Tested after the clamp, so a Filled image at -0.2 becomes 0 and adds no command.
  if (c.color.a <= 0 || c.fillAmount <= 0 || c.rect.width <= 0 || c.rect.height <= 0) return;
  list.Add(std::move(c));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterImageTypes() {
  // These numbers repeat the enum's values in the header; change both together.
  RegisterEnum<Image::Type>("ImageType", {{"Simple", 0}, {"Filled", 1}});
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
  Register<Image>("Image", "Graphic")
                 .Field("texture", &Image::texture)
                 .Field("type", &Image::type)
                 .Field("fillMethod", &Image::fillMethod)
                 .Field("fillOrigin", &Image::fillOrigin)
                 .Field("fillAmount", &Image::fillAmount)
                 .Field("fillClockwise", &Image::fillClockwise)
                 .Field("cornerRadius", &Image::cornerRadius);
}

}  // namespace engine
