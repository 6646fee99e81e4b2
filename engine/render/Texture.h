#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class WrapMode { Repeat = 0, Clamp = 1 };
enum class TextureFormat { RGBA32 = 0, Alpha8 = 1 };

// Base of textures: size and sampling. Renderers read them through the graphics backend.
class Texture {
 public:
  virtual ~Texture() = default;
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  int width() const { return m_width; }
  int height() const { return m_height; }
  unsigned long long version() const { return m_version; }
  virtual bool isRenderTexture() const { return false; }

  mutable GpuSlot gpu;

 protected:
  int m_width = 0, m_height = 0;
  unsigned long long m_version = 1;
};

// A texture with pixels on the CPU (RGBA, 8 bits a channel, rows bottom-up like GL).
class Texture2D : public Texture {
 public:
  Texture2D() = default;
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = true);
  TextureFormat format() const { return m_format; }
  bool mipmaps() const { return m_mipmaps; }
  void Resize(int width, int height);
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  // Bytes per pixel: 4 for RGBA32, 1 for Alpha8.
  int bytesPerPixel() const { return m_format == TextureFormat::Alpha8 ? 1 : 4; }
  std::vector<uint8_t>& data() { return m_data; }
  const std::vector<uint8_t>& data() const { return m_data; }
  // Marks the pixels changed so they are uploaded again.
  void Apply() { ++m_version; }
  // Reads a PNG or JPEG file; false with `error` naming the file.
  bool LoadImage(const std::string& path, std::string& error);
  // A 1 x 1 white texture, the default for unset texture properties.
  static std::shared_ptr<Texture2D> White();

 private:
  TextureFormat m_format = TextureFormat::RGBA32;
  bool m_mipmaps = true;
  std::vector<uint8_t> m_data;
};

}  // namespace engine
