/*
 * Supplies font metrics to the layout code, forwarding to the renderer's Font when the face loaded
 * and otherwise returning fixed proportions of the font size. Instances are shared through Get,
 * and m_loaded picks the branch in each metric.
 */
#include "engine/ui/UiFont.h"

#include <map>

#include "engine/render/Font.h"
#include "engine/ui/UiTheme.h"

namespace engine {

UiFont& UiFont::Get(const std::string& pathIn) {
  static std::map<std::string, std::unique_ptr<UiFont>> cache;
  const std::string path = pathIn.empty() ? UiTheme::fontPath() : pathIn;
  // The empty path was resolved above, so it shares an entry with the theme font's own path.
  // Entries are not removed, which keeps returned references valid, and an unreadable face is
  // cached too.
  auto& slot = cache[path];
  if (!slot) slot = std::make_unique<UiFont>(path);
  return *slot;
}

// Font::Get logs a face it cannot read, once.
UiFont::UiFont(const std::string& path) : m_path(path), m_font(Font::Get(path)), m_loaded(m_font != nullptr) {}

UiFont::~UiFont() = default;

float UiFont::ScaleFor(float fontSize) const { return m_loaded ? m_font->ScaleFor(fontSize) : fontSize / 2048.f; }
float UiFont::Advance(uint32_t cp, float fontSize) const { return m_loaded ? m_font->Advance(cp, fontSize) : fontSize * 0.55f; }
float UiFont::Kerning(uint32_t a, uint32_t b, float fontSize) const { return m_loaded ? m_font->Kerning(a, b, fontSize) : 0.f; }
float UiFont::MeasureWidth(const std::string& utf8, float fontSize) const {
  if (m_loaded) return m_font->MeasureWidth(utf8, fontSize);
  // Without a face the code point does not matter: four characters at size 20 measure 4 * 11 = 44.
  return static_cast<float>(DecodeUtf8(utf8).size()) * Advance(0, fontSize);
}
float UiFont::Ascent(float fontSize) const { return m_loaded ? m_font->Ascent(fontSize) : fontSize * 0.93f; }
// Negated so that both branches follow this class's sign rule, negative below the baseline.
float UiFont::Descent(float fontSize) const { return m_loaded ? -m_font->Descent(fontSize) : fontSize * -0.24f; }
float UiFont::LineHeight(float fontSize) const { return m_loaded ? m_font->LineHeight(fontSize) : fontSize * 1.17f; }
std::vector<uint32_t> UiFont::DecodeUtf8(const std::string& s) { return Font::DecodeUtf8(s); }

}  // namespace engine
