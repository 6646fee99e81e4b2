/*
 * Turns the UI into calls on the 2D canvas, once per UiPass::Render when there is a graphics
 * device and the UI is visible. DrawFrame updates the layouts, has each root canvas fill a command
 * list and hands it to Draw, then lets the OnGUI handlers queue labels and paints those on top.
 * Canvas commands arrive in y-up coordinates and pass through a flipping matrix, while labels are
 * already in top-left pixels, so Draw has to leave the identity matrix behind.
 */
#include "engine/ui/UiRenderer.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/Localization.h"

namespace engine {

namespace {

// The UI works in y-up space; the 2D canvas in y-down screen pixels. Shapes are handed
// over in a y-down local frame so "top", uv rows and fill origins keep their meaning.
const Mat4 kFlipLocal = glm::scale(Mat4(1.f), Vec3(1.f, -1.f, 1.f));

// Maps y-up pixels to the canvas's y-down ones as height - y: on a 720-pixel screen, y = 100 lands
// at 620.
Mat4 ScreenFlip(int screenHeight) {
  return glm::translate(Mat4(1.f), Vec3(0.f, static_cast<float>(screenHeight), 0.f)) * glm::scale(Mat4(1.f), Vec3(1.f, -1.f, 1.f));
}

// An affine stand-in for the camera's projection around the shape's centre: close for
// the small panels placed in the world, and what a 2D canvas can draw.
bool ProjectAffine(const Camera& cam, const Mat4& model, Vec2 center, Mat4& out) {
  auto screen = [&](Vec2 p) { return cam.WorldToScreenPoint(Vec3(model * Vec4(p, 0.f, 1.f))); };
  Vec3 o = screen(center), ex = screen(center + Vec2(1.f, 0.f)), ey = screen(center + Vec2(0.f, 1.f));
  if (o.z <= 0 || ex.z <= 0 || ey.z <= 0) return false;  // behind the camera
  Mat4 m(1.f);
  // The first two columns are the screen steps for one unit along local x and y. The translation
  // takes the centre's share back out, so the centre lands exactly on its projected point: with
  // centre (10, 0), o.x = 300 and an x step of 2 pixels the offset is 280, and 280 + 2 * 10 gives
  // 300 again.
  m[0] = Vec4(Vec2(ex - o), 0.f, 0.f);
  m[1] = Vec4(Vec2(ey - o), 0.f, 0.f);
  m[3] = Vec4(Vec2(o) - Vec2(ex - o) * center.x - Vec2(ey - o) * center.y, 0.f, 1.f);
  out = m;
  return true;
}

ImageFill::Method FillOf(FillMethod m) {
  switch (m) {
    case FillMethod::Vertical: return ImageFill::Method::Vertical;
    case FillMethod::Radial360: return ImageFill::Method::Radial360;
    default: return ImageFill::Method::Horizontal;
  }
}

}  // namespace

std::shared_ptr<Texture> UiRenderer::LoadTexture(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::string path = name;
  if (path.empty() || path[0] != '/') {
    // "icon" becomes root/textures/icon.png and "icon.jpg" keeps its extension; a name starting
    // with '/' is used as it stands.
    path = Resources::root() + "/textures/" + name;
    if (name.find('.') == std::string::npos) path += ".png";
  }
  auto tex = std::make_shared<Texture2D>();
  std::string error;
  std::shared_ptr<Texture> result;
  if (tex->LoadImage(path, error))
    result = tex;
  else
    Log::Error("Image texture \"" + name + "\": " + error);
  // A failure is cached as null too, so an unreadable file is tried and logged once rather than on
  // each draw.
  cache[name] = result;
  return result;
}

void UiRenderer::Draw(const UiDrawList& list, Canvas2D& target, int screenHeight, const Camera* camera) {
  const Mat4 flip = ScreenFlip(screenHeight);
  for (const UiDrawCommand& c : list.commands) {
    Mat4 toScreen = c.matrix;
    if (c.worldSpace) {
      Vec2 center = c.kind == UiDrawCommand::Kind::Quad ? c.rect.center() : c.origin;
      if (!camera || !ProjectAffine(*camera, c.matrix, center, toScreen)) continue;
    }
    target.setMatrix(flip * toScreen * kFlipLocal);
    if (c.kind == UiDrawCommand::Kind::Quad) {
      // The rectangle is negated to match kFlipLocal: y = 10 with height 30 becomes -40 to -10,
      // whose top row (-40) flips back to the upper edge at y = 40.
      ScreenRect r{c.rect.x, -(c.rect.y + c.rect.height), c.rect.width, c.rect.height};
      std::shared_ptr<Texture> tex = c.textureObject;
      // A texture object wins over a name. With neither, or after a failed load, the quad is still
      // drawn with a null texture.
      if (!tex && !c.texture.empty()) tex = LoadTexture(c.texture);
      ImageFill fill;
      if (c.fillAmount < 1.f) {
        fill.method = FillOf(c.fillMethod);
        fill.amount = c.fillAmount;
        fill.origin = c.fillOrigin;
        fill.clockwise = c.fillClockwise;
      }
      target.DrawImage(tex, r, c.uv, c.color, fill, c.cornerRadius);
    } else {
      TextStyle style;
      style.font = c.font;
      style.size = c.fontSize;
      style.color = c.color;
      target.DrawTextLine(c.text, Vec2(c.origin.x, -c.origin.y), style);
    }
  }
  target.setMatrix(Mat4(1.f));
}

void UiRenderer::DrawFrame(Canvas2D& target, int screenWidth, int screenHeight) {
  Canvas::UpdateAllLayouts();
  for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
    UiDrawList list;
    canvas->Populate(list);
    const Camera* cam = nullptr;
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) cam = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
    Draw(list, target, screenHeight, cam);
  }
  for (IImmediateGuiHandler* h : FindObjectsOfType<IImmediateGuiHandler>()) {
    // Caught per handler, so one that throws does not cost the others their turn or the queued
    // labels their drawing.
    try {
      h->OnGUI();
    } catch (const std::exception& e) {
      Log::Error(std::string("OnGUI failed: ") + e.what(), dynamic_cast<Object*>(h));
    }
  }
  for (const GuiLabel::Entry& e : GuiLabel::pending()) {
    TextStyle style;
    style.font = e.style.font;
    style.size = e.style.fontSize;
    style.color = e.style.textColor;
    // The anchor counts row by row, three to a row: 5 gives column 2 and row 1. The casts rely on
    // both enums keeping that order.
    int a = static_cast<int>(e.style.alignment);
    style.align = static_cast<TextAlign>(a % 3);
    style.valign = static_cast<TextVAlign>(a / 3);
    style.wrap = e.style.wordWrap;
    if (e.style.shadow) style.shadowOffset = Vec2(1.f, 1.f);
    if (e.style.background.a > 0.f)
      target.FillRoundedRect(ScreenRect{e.rect.x, e.rect.y, e.rect.width, e.rect.height}, e.style.cornerRadius, e.style.background);
    target.DrawText(Localization::Translate(e.text), ScreenRect{e.rect.x, e.rect.y, e.rect.width, e.rect.height}, style);
  }
  GuiLabel::Clear();
}

// When nothing is drawn the queued labels are still dropped, or they would pile up and appear
// together once drawing resumes.
void UiPass::Render() {
  if (GraphicsDevice::current() && visible)
    UiRenderer::DrawFrame(Canvas2D::screen(), Platform::screenWidth(), Platform::screenHeight());
  else
    GuiLabel::Clear();
}

}  // namespace engine
