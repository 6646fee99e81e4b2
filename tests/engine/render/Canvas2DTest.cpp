// 2D drawing: geometry, batching, clipping, text layout. Built on the CPU, no GPU.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Starts inside out, with minima at 1e9 and maxima at -1e9, so the first vertex folded in sets all
// four edges.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
// Bounds of the vertex positions from firstVertex to the end. With no vertices in that range the
// box stays inside out, so check that something was drawn before trusting the edges.
Box Extent(const Canvas2D& c, size_t firstVertex = 0) {
  Box b;
  for (size_t i = firstVertex; i < c.vertices().size(); ++i) {
    const Vec2 p = c.vertices()[i].position;
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

TEST(Canvas2D, RectanglesAreQuadsInPixelsFromTheTopLeft) {
  Canvas2D c;
  c.FillRoundedRect({10, 20, 100, 50}, 8, Color(1, 0, 0, 1));
  // Two triangles share four corners, hence four vertices and six indices. Later tests count on
  // this when they turn indices or vertices into quads.
  ASSERT_EQ(c.vertices().size(), 4u);
  ASSERT_EQ(c.indices().size(), 6u);
  EXPECT_EQ(c.vertices()[0].position, Vec2(10, 20));   // top-left
  EXPECT_EQ(c.vertices()[2].position, Vec2(110, 70));  // bottom-right
  // params.x carries the corner radius and halfSize half the width and height, here 100 / 2 and 50
  // / 2.
  EXPECT_FLOAT_EQ(c.vertices()[0].params.x, 8.f);
  EXPECT_EQ(c.vertices()[0].halfSize, Vec2(50, 25));
  // Local space has y up, so fills measured from the bottom work.
  EXPECT_GT(c.vertices()[0].local.y, 0.f);
  // The radius never exceeds half the short side.
  c.FillRoundedRect({0, 0, 20, 10}, 50, Color(1));
  // The second rectangle starts at vertex 4. Its short side is 10, so the radius of 50 is cut to
  // 5.
  EXPECT_FLOAT_EQ(c.vertices()[4].params.x, 5.f);
}

TEST(Canvas2D, NothingIsDrawnForInvisibleOrEmptyShapes) {
  Canvas2D c;
  c.FillRect({0, 0, 10, 10}, Color(1, 1, 1, 0));
  c.FillRect({0, 0, 0, 10}, Color(1));
  c.DrawLine({5, 5}, {5, 5}, 2, Color(1));
  // The fill amount of 0 is what hides this one. A null texture alone still draws, as the uv test
  // below relies on.
  c.DrawImage(nullptr, {0, 0, 10, 10}, Vec4(0, 0, 1, 1), Color(1), {ImageFill::Method::Horizontal, 0.f});
  EXPECT_TRUE(c.empty());
}

// Submission order has to survive batching, because later quads cover earlier ones. So the three
// draws with the same texture stay in separate batches when the clip changes between them.
TEST(Canvas2D, BatchesBreakOnTextureAndClipInSubmissionOrder) {
  Canvas2D c;
  auto tex = std::make_shared<Texture2D>(2, 2);
  c.FillRect({0, 0, 10, 10}, Color(1));
  c.FillRect({10, 0, 10, 10}, Color(1));  // same batch
  c.DrawImage(tex, {0, 0, 5, 5});
  c.PushClip({0, 0, 50, 50});
  c.PushClip({25, 25, 100, 100});  // intersected: 25,25 .. 50,50
  // The image lies wholly outside the clip of 25 to 50 and still gets a batch: the clip is
  // recorded with the batch, and the quad is not dropped here.
  c.DrawImage(tex, {0, 0, 5, 5});
  c.PopClip();
  c.DrawImage(tex, {0, 0, 5, 5});
  c.PopClip();
  c.FillRect({0, 0, 1, 1}, Color(1));
  const auto& b = c.batches();
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[0].indexCount, 12u);
  EXPECT_EQ(b[1].texture, tex);
  EXPECT_TRUE(b[2].clipped);
  EXPECT_FLOAT_EQ(b[2].clip.x, 25.f);
  // The inner clip reaches 125 but the outer one ends at 50, leaving 50 - 25 = 25. After one
  // PopClip the outer width of 50 is back in force.
  EXPECT_FLOAT_EQ(b[2].clip.width, 25.f);
  EXPECT_FLOAT_EQ(b[3].clip.width, 50.f);
  EXPECT_FALSE(b[4].clipped);
  // Five quads come before the last batch, two rectangles and three images, and 5 * 6 = 30.
  EXPECT_EQ(b[4].firstIndex, 30u);
  c.Clear();
  EXPECT_TRUE(c.empty());
  EXPECT_TRUE(c.batches().empty());
}

TEST(Canvas2D, ImageUvsAndFillsAreEncodedPerVertex) {
  Canvas2D c;
  c.DrawImage(nullptr, {0, 0, 10, 10}, Vec4(0.25f, 0.5f, 0.5f, 0.25f), Color(1), {ImageFill::Method::Radial360, 0.3f, 2, true});
  const auto& v = c.vertices();
  // Top-left shows the top of the uv rect (v grows upwards in textures).
  EXPECT_EQ(v[0].uv, Vec2(0.25f, 0.75f));
  // The uv rect is x, y, width, height: the right edge is 0.25 + 0.5 and the bottom edge is its y,
  // 0.5.
  EXPECT_EQ(v[2].uv, Vec2(0.75f, 0.5f));
  // One float packs three settings: 3 for the method, 4 times the origin of 2, and 16 for the
  // flag, 27 in all. The fill amount travels separately in params.w.
  EXPECT_FLOAT_EQ(v[0].params.z, 3.f + 4.f * 2.f + 16.f);
  EXPECT_FLOAT_EQ(v[0].params.w, 0.3f);
}

TEST(Canvas2D, LinesAreQuadsAlongTheSegment) {
  Canvas2D c;
  c.DrawLine({0, 0}, {100, 0}, 4, Color(1));
  Box b = Extent(c);
  EXPECT_NEAR(b.y0, -2.5f, 1e-4f);  // half the width plus half a pixel for the smoothed edge
  EXPECT_NEAR(b.y1, 2.5f, 1e-4f);
  // The ends grow only by the half pixel of smoothing, not by half the width.
  EXPECT_NEAR(b.x1, 100.5f, 1e-4f);
}

TEST(Canvas2D, MatrixMovesLaterDraws) {
  Canvas2D c;
  c.setMatrix(glm::translate(Mat4(1.f), Vec3(100, 50, 0)));
  c.FillRect({0, 0, 10, 10}, Color(1));
  // The matrix is applied when the shape is added, so the stored vertices are already in their
  // final place.
  EXPECT_EQ(c.vertices()[0].position, Vec2(100, 50));
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Get();
    // A skip in SetUp keeps the test body from running, so the tests can use font without a null
    // check.
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    style.size = 20.f;
  }
  std::shared_ptr<Font> font;
  TextStyle style;
};

TEST_F(TextTest, MeasuresWithTheEmScaleAndKerning) {
  EXPECT_FLOAT_EQ(font->ScaleFor(20.f) * 2.f, font->ScaleFor(40.f));
  const float w = font->MeasureWidth("Tiltrun", 20.f);
  EXPECT_GT(w, 40.f);
  EXPECT_LT(w, 100.f);
  EXPECT_NEAR(font->MeasureWidth("Tiltrun", 40.f), 2.f * w, 0.01f);
  Canvas2D c;
  Vec2 size = c.MeasureText("Tiltrun\nrolls", style);
  // The width of several lines is that of the widest, here the first.
  EXPECT_FLOAT_EQ(size.x, w);
  EXPECT_GT(size.y, font->LineHeight(20.f));
}

TEST_F(TextTest, WrapKeepsEveryLineInsideTheWidth) {
  Canvas2D c;
  const std::string text = "roll the ball through the levels against the clock, Supercalifragilisticexpialidocious";
  // At the narrowest width the last word cannot fit on one line, so it has to be broken inside the
  // word.
  for (float width : {60.f, 120.f, 300.f}) {
    auto lines = c.WrapText(text, style, width);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (auto& l : lines) {
      EXPECT_LE(l.width, width + 0.01f) << l.text;
      joined += l.text;
    }
    // Nothing lost but the spaces at the breaks.
    std::string squeezed;
    for (char ch : text)
      if (ch != ' ') squeezed += ch;
    std::string joinedSqueezed;
    for (char ch : joined)
      if (ch != ' ') joinedSqueezed += ch;
    EXPECT_EQ(joinedSqueezed, squeezed);
  }
  // The empty line between the two newlines counts as a line of its own.
  EXPECT_EQ(c.WrapText("a\n\nb", style, 0).size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesGlyphsInTheRectangle) {
  struct Case {
    TextAlign align;
    TextVAlign valign;
    // -1 means the centre is not checked. 300, 200 is the middle of the rectangle: 100 + 400 / 2
    // and 100 + 200 / 2.
    float expectCx, expectCy;  // expected centre of the glyphs, roughly
  };
  const ScreenRect r{100, 100, 400, 200};
  for (const Case& k : {Case{TextAlign::Left, TextVAlign::Top, -1, -1}, Case{TextAlign::Center, TextVAlign::Middle, 300, 200},
                        Case{TextAlign::Right, TextVAlign::Bottom, -1, -1}}) {
    Canvas2D c;
    style.align = k.align;
    style.valign = k.valign;
    c.DrawText("Hello", r, style);
    ASSERT_FALSE(c.empty());
    Box b = Extent(c);
    EXPECT_GE(b.x0, r.x - 1);
    EXPECT_LE(b.x1, r.x + r.width + 1);
    EXPECT_GE(b.y0, r.y - 1);
    EXPECT_LE(b.y1, r.y + r.height + 1);
    if (k.align == TextAlign::Left) {
      EXPECT_LT(b.x0, r.x + 5);
    }
    if (k.align == TextAlign::Right) {
      EXPECT_GT(b.x1, r.x + r.width - 5);
    }
    if (k.valign == TextVAlign::Bottom) {
      EXPECT_GT(b.y1, r.y + r.height - 10);
    }
    if (k.expectCx > 0) {
      EXPECT_NEAR((b.x0 + b.x1) * 0.5f, k.expectCx, 3.f);
      EXPECT_NEAR((b.y0 + b.y1) * 0.5f, k.expectCy, 6.f);
    }
    // Text quads sample the glyph atlas as an alpha mask.
    EXPECT_EQ(c.batches()[0].texture, font->atlas());
    EXPECT_FLOAT_EQ(c.vertices()[0].params.y, 1.f);
  }
}

TEST_F(TextTest, ShadowAndOutlineDrawBehindTheText) {
  Canvas2D plain, fancy;
  // Drawn before the style gets its shadow and outline, which makes it the baseline for the count.
  plain.DrawTextLine("Hi", {10, 30}, style);
  style.shadowOffset = {2, 2};
  style.outlineWidth = 1.f;
  fancy.DrawTextLine("Hi", {10, 30}, style);
  EXPECT_EQ(fancy.vertices().size(), plain.vertices().size() * 10);  // shadow + 8 outline copies + text
  // The text itself comes last, in its own colour.
  EXPECT_EQ(fancy.vertices().back().color, style.color);
  EXPECT_EQ(fancy.vertices().front().color, style.shadowColor);
}

TEST(Font, AMissingFileIsReportedOnceWithItsPath) {
  // Must exist before the first Get, since the failure is logged there and the second request for
  // the same path stays silent.
  LogCapture log;
  EXPECT_FALSE(Font::Get("/nonexistent/Nope.ttf"));
  EXPECT_FALSE(Font::Get("/nonexistent/Nope.ttf"));
  int errors = 0;
  for (auto& e : log.entries)
    if (e.level == LogLevel::Error && e.message.find("/nonexistent/Nope.ttf") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  Canvas2D c;
  TextStyle s;
  s.font = "/nonexistent/Nope.ttf";
  EXPECT_EQ(c.DrawText("x", {0, 0, 10, 10}, s), Vec2(0.f));
}

TEST(Font, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(Font::DecodeUtf8("aé€😀"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
  // C3 opens a two-byte sequence that the string ends before completing, so it decodes to the
  // replacement character.
  EXPECT_EQ(Font::DecodeUtf8(std::string("a\xC3", 2)), (std::vector<uint32_t>{'a', 0xFFFD}));
}

}  // namespace

// The atlas starts small and doubles when a glyph does not fit; every glyph placed
// before, in the font and in quads already on the canvas, still samples its own ink.
TEST_F(TextTest, TheAtlasGrowsAndGlyphsPlacedBeforeKeepTheirPlace) {
  // A face of its own (fonts are cached by path), so its atlas starts empty.
  const std::string path = testsupport::ScratchDir("atlasgrowth") + "/Grow.ttf";
  // Overwriting lets the test run again over a copy left by an earlier run.
  std::filesystem::copy_file(font->path(), path, std::filesystem::copy_options::overwrite_existing);
  const std::shared_ptr<Font> f = Font::Get(path);
  ASSERT_TRUE(f);
  const int firstRows = f->atlas()->height();
  EXPECT_EQ(firstRows, 256);
  Canvas2D c;
  TextStyle big;
  big.font = path;
  big.size = 140.f;
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  c.DrawTextLine(text, {0.f, 100.f}, big);
  const auto& atlas = *f->atlas();
  EXPECT_GT(atlas.height(), firstRows) << "62 glyphs at 140 px need more than 256 rows";
  EXPECT_LE(atlas.height(), 1024);
  EXPECT_EQ(f->atlasGeneration(), 0) << "it grew: nothing started over";
  // No glyph is skipped and the style adds no shadow or outline, so glyph q owns the four vertices
  // from q * 4.
  ASSERT_EQ(c.vertices().size(), text.size() * 4);
  for (size_t q = 0; q < text.size(); ++q) {
    SCOPED_TRACE(std::string("glyph ") + text[q]);
    const Font::Glyph& g = f->GetGlyph(static_cast<uint32_t>(text[q]), big.size);
    const auto& v = c.vertices();
    // Growth changes what v means: row 128 is 0.5 in an atlas of 256 rows but 0.25 in one of 512.
    // Quads added before a growth must have been rescaled to agree with the glyph now.
    EXPECT_FLOAT_EQ(v[q * 4].uv.y, g.uv.y) << "the quad's top row is the glyph's";
    EXPECT_FLOAT_EQ(v[q * 4 + 2].uv.y, g.uv.w);
    EXPECT_FLOAT_EQ(v[q * 4 + 2].uv.x, g.uv.z);
    // Ink where the glyph says it is.
    const int x0 = static_cast<int>(std::lround(g.uv.x * atlas.width())), x1 = static_cast<int>(std::lround(g.uv.z * atlas.width()));
    // Multiplying by the atlas size gives back texel edges, and rounding removes the float error.
    // x1 and y1 are exclusive.
    const int y0 = static_cast<int>(std::lround(g.uv.y * atlas.height())), y1 = static_cast<int>(std::lround(g.uv.w * atlas.height()));
    long ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += atlas.data()[static_cast<size_t>(y) * static_cast<size_t>(atlas.width()) + static_cast<size_t>(x)];
    // The sum must exceed that of 20 fully covered texels, so a blank or nearly blank area fails.
    EXPECT_GT(ink, 255 * 20);
  }
}

