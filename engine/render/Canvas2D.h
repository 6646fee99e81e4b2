#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

// A rectangle in screen pixels: x, y is the top-left corner (y grows downwards).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  ScreenRect Intersect(const ScreenRect& o) const;
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
  std::string font;  // path of a .ttf; empty = DejaVu Sans
  float size = 16.f;  // pixels per em
  Color color{1.f};
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = false;  // break lines at the rectangle's width
  float lineSpacing = 1.f;
  float outlineWidth = 0.f;  // pixels; 0 = none
  Color outlineColor{0.f, 0.f, 0.f, 1.f};
  Vec2 shadowOffset{0.f};  // pixels, +y down; zero = no shadow
  Color shadowColor{0.f, 0.f, 0.f, 0.5f};
};

// How much of an image is shown (progress bars, radial timers).
struct ImageFill {
  enum class Method { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
  Method method = Method::None;
  float amount = 1.f;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left (where the filled arc starts).
  int origin = 0;
  bool clockwise = true;
};

// Immediate 2D drawing in screen pixels, origin top-left. Everything submitted during a
// frame is drawn over the 3D scene in submission order, then the list is cleared.
// Geometry is built here on the CPU; the backend only uploads and draws it.
class Canvas2D {
 public:
  struct Vertex {
    Vec2 position;   // screen pixels
    Vec2 uv;
    Color color;
    Vec2 local;      // pixels from the shape's centre, y up (edge smoothing, fills)
    Vec2 halfSize;   // the shape's half size in pixels
    Vec4 params;     // corner radius, 1 for text (alpha atlas), fill code, fill amount
  };
  struct Batch {
    std::shared_ptr<Texture> texture;  // null = plain colour
    bool clipped = false;
    ScreenRect clip;
    uint32_t firstIndex = 0, indexCount = 0;
  };
  struct Line {
    std::string text;
    float width = 0;
  };

  // The canvas drawn on the screen each frame.
  static Canvas2D& screen();

  void FillRect(const ScreenRect& r, const Color& c) { FillRoundedRect(r, 0.f, c); }
  void FillRoundedRect(const ScreenRect& r, float radius, const Color& c);
  // uvRect: x, y, width, height in texture space (v = 0 is the image's bottom row).
  void DrawImage(std::shared_ptr<Texture> texture, const ScreenRect& r, const Vec4& uvRect = Vec4(0.f, 0.f, 1.f, 1.f),
                 const Color& tint = Color(1.f), const ImageFill& fill = {}, float radius = 0.f);
  void DrawLine(Vec2 a, Vec2 b, float thickness, const Color& c);
  void DrawRectOutline(const ScreenRect& r, float thickness, const Color& c);

  // Text placed in a rectangle by the style's alignment (wrapping at its width when
  // style.wrap). Returns the size of the laid-out block.
  Vec2 DrawText(const std::string& text, const ScreenRect& r, const TextStyle& style);
  // One line whose baseline starts at `baseline` (x left end, y the baseline).
  void DrawTextLine(const std::string& text, Vec2 baseline, const TextStyle& style);
  Vec2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth = 0.f) const;
  std::vector<Line> WrapText(const std::string& text, const TextStyle& style, float wrapWidth) const;

  // Later draws are clipped to r (intersected with the clip already in force).
  void PushClip(const ScreenRect& r);
  void PopClip();
  // Maps the coordinates of later draws to screen pixels (x, y; default identity).
  void setMatrix(const Mat4& m) { m_matrix = m; }
  const Mat4& matrix() const { return m_matrix; }

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  const std::vector<uint32_t>& indices() const { return m_indices; }
  const std::vector<Batch>& batches() const { return m_batches; }
  bool empty() const { return m_indices.empty(); }
  void Clear();

 private:
  // The font's atlas grew mid-frame: the v of glyphs already placed, times k.
  void RescaleV(const Texture& texture, float k);
  void Quad(const std::shared_ptr<Texture>& tex, const Vec2 corners[4], const Vec2 uvs[4], const Color& c, Vec2 halfSize,
            const Vec4& params);
  void GlyphRun(Font& font, const std::string& text, Vec2 baseline, float size, const Color& c);
  void TextWithEffects(Font& font, const std::string& text, Vec2 baseline, const TextStyle& style);
  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<Batch> m_batches;
  std::vector<ScreenRect> m_clips;
  Mat4 m_matrix{1.f};
};

}  // namespace engine
