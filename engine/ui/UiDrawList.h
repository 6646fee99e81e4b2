#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture;

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// What the UI asks the renderer to draw, in order (later on top). Geometry is in the
// element's local space; `matrix` takes it to screen pixels (overlay canvases, y up) or
// to the world (world-space canvases).
struct UiDrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  Mat4 matrix{1.f};
  bool worldSpace = false;
  int sortingOrder = 0;
  Color color{1.f};

  // Quad: a rectangle, optionally rounded, textured and partly filled.
  UiRect rect;
  float cornerRadius = 0;
  std::string texture;  // resource name; empty draws plain colour
  std::shared_ptr<Texture> textureObject;  // set from code; wins over the name
  Vec4 uv{0.f, 0.f, 1.f, 1.f};
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;

  // Text: one line, left end of its baseline at `origin`.
  std::string text;
  Vec2 origin{0.f};
  float fontSize = 0;
  std::string font;
};

class UiDrawList {
 public:
  std::vector<UiDrawCommand> commands;
  void Clear() { commands.clear(); }
  UiDrawCommand& Add(UiDrawCommand c) {
    commands.push_back(std::move(c));
    return commands.back();
  }
};

}  // namespace engine
