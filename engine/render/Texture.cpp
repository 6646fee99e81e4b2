/*
 * Keeps a texture's pixels in one tightly packed CPU buffer, where pixel (x, y) starts at (y *
 * width + x) * bytesPerPixel. Resize and LoadImage replace the buffer and raise the version
 * themselves. SetPixel does not, so a batch of writes has to end with Apply to be uploaded.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include <stb/stb_image.h>

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps) : m_format(format), m_mipmaps(mipmaps) {
  Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  // Old pixels are not kept. Filling with 255 gives opaque white in RGBA32 and full alpha in
  // Alpha8.
  m_data.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(bytesPerPixel()), 255);
  ++m_version;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * static_cast<size_t>(bytesPerPixel());
  // Clamps, then rounds to the nearest step: 0.5 becomes 128, and 1.7 becomes 255.
  auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  if (m_format == TextureFormat::Alpha8) {
    m_data[i] = q(c.a);
    return;
  }
  m_data[i] = q(c.r);
  m_data[i + 1] = q(c.g);
  m_data[i + 2] = q(c.b);
  m_data[i + 3] = q(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  // Reads outside the image give the nearest edge pixel, while SetPixel drops writes there.
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * static_cast<size_t>(bytesPerPixel());
  if (m_format == TextureFormat::Alpha8) return {1.f, 1.f, 1.f, m_data[i] / 255.f};
  return {m_data[i] / 255.f, m_data[i + 1] / 255.f, m_data[i + 2] / 255.f, m_data[i + 3] / 255.f};
}

bool Texture2D::LoadImage(const std::string& path, std::string& error) {
  int w = 0, h = 0, n = 0;
  // Puts the bottom row first, as this class stores it. The setting is global to stb_image and
  // stays on for later loads.
  stbi_set_flip_vertically_on_load(1);
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    error = path + ": cannot read the image (" + std::string(stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
    return false;
  }
  // Four channels were requested whatever the file holds, hence RGBA32. A failed load has returned
  // by now, leaving the old pixels untouched.
  m_format = TextureFormat::RGBA32;
  m_width = w;
  m_height = h;
  m_data.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  if (name.empty()) name = path;
  ++m_version;
  return true;
}

std::shared_ptr<Texture2D> Texture2D::White() {
  static std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    t->name = "White";
    return t;
  }();
  return white;
}

}  // namespace engine
