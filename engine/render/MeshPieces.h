#pragma once
// Long still meshes drawn in pieces, so a pixel pays only for what can reach it: each
// slice of a long floor or wall is lit by the lights in range of that slice alone, and
// the triangles turned away from the sun are drawn without shadow lookups. A software
// rasteriser runs every branch of a shader on every pixel, so only a program without
// the work saves the time.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine {

// One mesh holds every piece of a cut (one set of buffers, not one a piece), each piece a
// range of its indices: those turned from the sun first, then the rest, each in slice
// order, so neighbours that draw alike are neighbours in the buffer and draw as one.
struct MeshPiece {
  std::shared_ptr<Mesh> mesh;  // in the source mesh's own space: drawn with its model matrix
  uint32_t firstIndex = 0, indexCount = 0;
  Bounds bounds;               // in the world
  bool facesSun = true;        // false: every vertex normal of it points away from the sun
};

class MeshPieces {
 public:
  // Meshes with more triangles are always drawn whole (a ball, a prop): the cut would
  // cost more than it saves, and such meshes are small on the screen.
  static constexpr int kMaxTriangles = 512;
  // Strips across the slices are this share of a slice wide.
  static constexpr float kAcrossShare = 1.f;

  // Cuts `mesh`, placed by `model`, into slices `slice` metres long along the longer
  // horizontal axis of its world box (0: no slices) and strips `slice * kAcrossShare`
  // wide across it (a mesh less than one and a half times as long or wide as those is
  // not cut that way), each parted into the triangles
  // that face the sun and those that do not (`sunTravel`, the way the light goes; null:
  // no parting). Triangles cut by a slice boundary get their corners from the cut edge
  // alone, so neighbouring pieces meet without cracks. Empty when the whole mesh would be
  // one piece.
  static std::vector<MeshPiece> Split(const Mesh& mesh, const Mat4& model, float slice, const Vec3* sunTravel);
};

// The pieces of each renderer's mesh, made once while the renderer stands still.
class MeshPieceCache {
 public:
  // Null while the placement changes from one frame to the next (a moving object is
  // drawn whole rather than cut anew each frame) and when cutting gains nothing.
  const std::vector<MeshPiece>* Get(const void* owner, const std::shared_ptr<Mesh>& mesh, const Mat4& model, float slice,
                                    const Vec3* sunTravel, unsigned frame);
  // Forgets renderers not drawn for a while.
  void Trim(unsigned frame);
  size_t size() const;

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    unsigned long long version = 0;
    Mat4 model{1.f};
    float slice = 0.f;
    Vec3 sun{0.f};
    bool built = false;
    std::vector<MeshPiece> pieces;
    unsigned lastUsed = 0;
  };
  // By kind (sliced or not, parted by the sun or not): a mirror's view asks for another
  // kind than the main view in the same frame, and neither should undo the other.
  std::unordered_map<const void*, Entry> m_entries[4];
};

}  // namespace engine
