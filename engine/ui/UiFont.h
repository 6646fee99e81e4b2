#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font;

// Metrics of a TrueType face for laying out UI text (sizes in pixels per em, matching
// what FreeType calls the pixel size): the renderer's Font, plus fixed-width estimates
// when the face cannot be read, so layout still works without the file.
class UiFont {
 public:
  // The theme font when path is empty.
  static UiFont& Get(const std::string& path = "");

  bool loaded() const { return m_loaded; }
  const std::string& path() const { return m_path; }
  float ScaleFor(float fontSize) const;
  float Advance(uint32_t codepoint, float fontSize) const;
  float Kerning(uint32_t left, uint32_t right, float fontSize) const;
  float MeasureWidth(const std::string& utf8, float fontSize) const;
  float Ascent(float fontSize) const;
  float Descent(float fontSize) const;  // below the baseline, negative
  float LineHeight(float fontSize) const;
  static std::vector<uint32_t> DecodeUtf8(const std::string& s);

  UiFont(const std::string& path);
  ~UiFont();
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

 private:
  std::string m_path;
  std::shared_ptr<Font> m_font;  // null when the face could not be read
  bool m_loaded = false;
};

}  // namespace engine
