#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Metrics of a TrueType face for laying out UI text (sizes in pixels per em, matching
// what FreeType calls the pixel size). Loads lazily and is cached per path; a face that
// cannot be read logs one error and falls back to fixed-width estimates, so layout
// still works without the file.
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
  // The face file's bytes (renderers build glyph atlases from the same data).
  const std::vector<unsigned char>& data() const { return m_data; }

  static std::vector<uint32_t> DecodeUtf8(const std::string& s);

  UiFont(const std::string& path);
  ~UiFont();
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

 private:
  struct Face;
  std::string m_path;
  std::vector<unsigned char> m_data;
  std::unique_ptr<Face> m_face;
  bool m_loaded = false;
};

}  // namespace engine
