/*
 * Keeps the GL objects of meshes, textures and render textures in each asset's own gpu slot,
 * making them when first asked for. Upload, Bind and PrepareTarget look in that slot first and
 * return what they find if it belongs to the current context generation and still fits the asset;
 * otherwise they refill or replace it. BeginContext has to run before them, because destructors
 * delete GL names only while the generation they carry is the live one. The pointers handed out
 * stay owned by the asset.
 */
#include "engine/render/gl/GlResources.h"

#include <vector>

#include "engine/render/MipChain.h"

namespace engine {

namespace {
// The first BeginContext makes this 1, so a resource still holding the default generation 0 never
// matches a live context.
int g_generation = 0;
bool g_alive = false;
// Both tests count: after EndContext the number still matches but there is no context to delete
// from, and after another BeginContext the same GL name may belong to a newer object.
bool Current(int gen) { return g_alive && gen == g_generation; }
}  // namespace

void GlResources::BeginContext() {
  ++g_generation;
  g_alive = true;
}
void GlResources::EndContext() { g_alive = false; }
bool GlResources::contextAlive() { return g_alive; }
int GlResources::generation() { return g_generation; }

GlResources::MeshBuffers::~MeshBuffers() {
  if (!Current(generation)) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
}
GlResources::TextureName::~TextureName() {
  if (Current(generation)) glDeleteTextures(1, &id);
}
// A target made without depth has the name 0 here, which glDeleteRenderbuffers ignores.
GlResources::Target::~Target() {
  if (!Current(generation)) return;
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &color);
  glDeleteRenderbuffers(1, &depth);
}

// Returns the mesh's buffers, filled from its current version. The pointer is good until the slot
// is reset, so fetch it again for each draw rather than keeping it.
GlResources::MeshBuffers* GlResources::Upload(const Mesh& mesh) {
  auto* mb = dynamic_cast<MeshBuffers*>(mesh.gpu.resource.get());
  if (mb && mb->generation == g_generation && mesh.gpu.version == mesh.version()) return mb;
  // A mere version change skips this block: the GL names stay and only their contents are replaced
  // below. A leftover from an older context is dropped without deleting anything, as its
  // generation no longer matches.
  if (!mb || mb->generation != g_generation) {
    mesh.gpu.resource.reset();
    auto fresh = std::make_unique<MeshBuffers>();
    fresh->generation = g_generation;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ebo);
    mb = fresh.get();
    mesh.gpu.resource = std::move(fresh);
  }
  // Interleaved: position, normal, uv, colour.
  const size_t n = mesh.positions.size();
  // Twelve floats a vertex. Attribute arrays shorter than the positions are filled up with an
  // upward normal, a zero uv and white.
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = mesh.positions[i];
    const Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0.f, 1.f, 0.f);
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.f);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color(1.f);
    data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // Indices past the last vertex are dropped so the GPU never reads outside the buffer, then the
  // count is cut to whole triangles. With 4 vertices, 0 1 2 2 3 9 loses the 9, and of the 5 left
  // the first 3 are kept.
  std::vector<uint32_t> idx;
  idx.reserve(mesh.indices.size());
  for (uint32_t i : mesh.indices)
    if (i < n) idx.push_back(i);
  idx.resize(idx.size() / 3 * 3);
  // Bound before the element buffer, because the vertex array records that binding and the
  // attribute pointers; a draw then needs only the vao.
  glBindVertexArray(mb->vao);
  glBindBuffer(GL_ARRAY_BUFFER, mb->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb->ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  // Counted in floats: the attributes start at 0, 3, 6 and 8, which is bytes 0, 12, 24 and 32 of a
  // 48-byte stride.
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  mb->indexCount = static_cast<GLsizei>(idx.size());
  mesh.gpu.version = mesh.version();
  return mb;
}

// Sets the state of whatever texture is bound to GL_TEXTURE_2D on the active unit. Without mipmaps
// the minifying filter must not ask for them, or the texture is incomplete and samples as black.
static void ApplySampling(const Texture& t, bool mipmaps) {
  GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint min = t.filterMode == FilterMode::Point ? GL_NEAREST
              : !mipmaps                        ? GL_LINEAR
              : t.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                      : GL_LINEAR_MIPMAP_NEAREST;
  GLint wrap = t.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Leaves the given unit active with the texture bound to it. For a render texture that has to be
// made first, the framebuffer binding changes too, so bind inputs before choosing where to draw.
GLuint GlResources::Bind(const Texture& texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (texture.isRenderTexture()) {
    const auto& rt = static_cast<const RenderTexture&>(texture);
    auto* made = dynamic_cast<Target*>(rt.gpu.resource.get());
    // A cube already made is only sampled: leave the bound framebuffer alone.
    Target* t = made && made->cube && made->generation == g_generation && made->width == rt.width() ? made : PrepareTarget(rt);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(t->cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, t->color);
    return t->color;
  }
  const auto& tex = static_cast<const Texture2D&>(texture);
  auto* tn = dynamic_cast<TextureName*>(tex.gpu.resource.get());
  // Nothing changed since the last upload: filter and wrap stay as that upload set them.
  if (tn && tn->generation == g_generation && tex.gpu.version == tex.version()) {
    glBindTexture(GL_TEXTURE_2D, tn->id);
    return tn->id;
  }
  if (!tn || tn->generation != g_generation) {
    tex.gpu.resource.reset();
    auto fresh = std::make_unique<TextureName>();
    fresh->generation = g_generation;
    glGenTextures(1, &fresh->id);
    tn = fresh.get();
    tex.gpu.resource = std::move(fresh);
  }
  glBindTexture(GL_TEXTURE_2D, tn->id);
  // The default of 4 expects padded rows: a one-byte-per-pixel image 5 wide would be read as 8
  // bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = tex.format() == TextureFormat::Alpha8;
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex.width(), tex.height(), 0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               tex.data().data());
  // Alpha8 lands in the red channel and gets no mip levels, since the loop below uploads RGBA
  // data.
  const bool mips = tex.mipmaps() && !alpha;
  if (mips) {
    // Built here, not by glGenerateMipmap: a software GL compiles a blit shader for that.
    std::vector<uint8_t> level = tex.data();
    int w = tex.width(), h = tex.height();
    // Each level is halved from the one before. The loop runs until both sides are 1, because a
    // mipmapping filter needs the full chain for the texture to be complete.
    for (GLint l = 1; w > 1 || h > 1; ++l) {
      int nw = 0, nh = 0;
      level = MipChain::Halve(level, w, h, nw, nh);
      w = nw;
      h = nh;
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
  }
  ApplySampling(tex, mips);
  tex.gpu.version = tex.version();
  return tn->id;
}

// Reuse is decided by generation, size and cube flag. A 2D target that is reused is returned
// without being bound, so the caller binds its fbo itself.
GlResources::Target* GlResources::PrepareTarget(const RenderTexture& rt) {
  auto* t = dynamic_cast<Target*>(rt.gpu.resource.get());
  if (t && t->generation == g_generation && t->width == rt.width() && t->height == rt.height() && t->cube == rt.isCubemap) {
    if (t->cube) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      // One framebuffer serves all six faces, so the face is attached anew at each call. The
      // remainder wraps the index: 7 gives face 1, negative X.
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(rt.activeFace % 6),
                             t->color, 0);
    }
    return t;
  }
  // The old storage goes before the new is allocated, so the two never take up memory together.
  rt.gpu.resource.reset();
  auto fresh = std::make_unique<Target>();
  t = fresh.get();
  t->generation = g_generation;
  t->width = rt.width();
  t->height = rt.height();
  t->cube = rt.isCubemap;
  glGenTextures(1, &t->color);
  if (t->cube) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, t->color);
    // A cube map is complete only when all six faces have the same size and format, so they are
    // allocated together, with undefined contents until drawn.
    for (GLenum f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, t->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(rt, false);
  }
  glGenFramebuffers(1, &t->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  if (t->cube)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(rt.activeFace % 6), t->color,
                           0);
  else
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
  // A depth of 0 means no depth attachment. Up to 16 bits takes the 16-bit format, anything above,
  // such as 24, the 24-bit one.
  if (rt.depth() > 0) {
    glGenRenderbuffers(1, &t->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, rt.depth() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, t->width, t->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
  }
  // Moving the owner does not move the object, so t remains valid for the return.
  rt.gpu.resource = std::move(fresh);
  rt.gpu.version = rt.version();
  return t;
}

}  // namespace engine
