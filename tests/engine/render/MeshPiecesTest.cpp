// Long still meshes are drawn in slices, each lit by the lights that reach it, and with
// the triangles turned from the sun apart. The cut must keep the surface whole: the same
// area, no crack along a seam, every piece in its slice and on the right side of the sun.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

Mat4 Place(const Vec3& at, const Vec3& euler, const Vec3& scale) {
  return glm::translate(Mat4(1.f), at) * glm::mat4_cast(EulerToQuat(euler)) * glm::scale(Mat4(1.f), scale);
}

Vec3 World(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.f)); }

float Area(const Mesh& mesh, const Mat4& m, size_t first = 0, size_t count = 0) {
  float a = 0.f;
  const size_t end = count ? first + count : mesh.indices.size();
  for (size_t t = first; t + 2 < end; t += 3) {
    const Vec3 p0 = World(m, mesh.positions[mesh.indices[t]]), p1 = World(m, mesh.positions[mesh.indices[t + 1]]),
               p2 = World(m, mesh.positions[mesh.indices[t + 2]]);
    a += glm::length(glm::cross(p1 - p0, p2 - p0)) * 0.5f;
  }
  return a;
}

using Key = std::tuple<float, float, float>;
Key K(const Vec3& p) { return {p.x, p.y, p.z}; }

TEST(MeshPieces, ALongBoxCutsIntoWholeSlicesOnBothSidesOfTheSun) {
  const auto cube = PrimitiveMesh::Box();
  const Vec3 sun = glm::normalize(Vec3(0.35f, -1.f, 0.45f));  // the way the light goes
  struct Case {
    const char* name;
    Mat4 model;
    float slice;
    bool sunParts;
    int axis;  // the slicing axis in the world
    int cells;  // slices times strips across them; 0: not counted
  } cases[] = {
      {"a level floor along z", Place(Vec3(0.f, -0.5f, 30.f), Vec3(0.f), Vec3(8.f, 1.f, 60.f)), 4.f, true, 2, 30},
      {"a wall along x", Place(Vec3(10.f, 1.f, 0.f), Vec3(0.f), Vec3(40.f, 3.f, 0.5f)), 8.f, true, 0, 5},
      {"a ramp turned and tilted", Place(Vec3(3.f, 1.f, -7.f), Vec3(-14.f, 35.f, 0.f), Vec3(6.f, 0.5f, 30.f)), 8.f, true, 2, 0},
      {"slices without the sun", Place(Vec3(0.f), Vec3(0.f), Vec3(8.f, 1.f, 60.f)), 8.f, false, 2, 8},
      {"the sun without slices", Place(Vec3(0.f), Vec3(0.f), Vec3(8.f, 1.f, 60.f)), 0.f, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pieces = MeshPieces::Split(*cube, c.model, c.slice, c.sunParts ? &sun : nullptr);
    ASSERT_GE(pieces.size(), 2u);
    float area = 0.f;
    const int across = 2 - c.axis;
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (const Vec3& p : cube->positions) {
      lo = glm::min(lo, World(c.model, p));
      hi = glm::max(hi, World(c.model, p));
    }
    // Every edge of the cut surface is met by exactly one other triangle running the other
    // way: a closed box stays closed, so no pixel can fall through a seam.
    std::map<std::pair<Key, Key>, int> edges;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(c.model)));
    for (const MeshPiece& piece : pieces) {
      area += Area(*piece.mesh, c.model, piece.firstIndex, piece.indexCount);
      EXPECT_EQ(piece.mesh, pieces.front().mesh) << "one mesh for all";
      if (c.slice > 0.f) {
        const float length = hi[c.axis] - lo[c.axis], width = hi[across] - lo[across];
        const float strip = c.slice * MeshPieces::kAcrossShare;
        EXPECT_LE(piece.bounds.size()[c.axis], length / std::ceil(length / c.slice) + 1e-3f);
        EXPECT_LE(piece.bounds.size()[across], width > strip * 1.5f ? width / std::ceil(width / strip) + 1e-3f : width + 1e-3f);
      }
      bool towards = false;
      const Mesh& m = *piece.mesh;
      for (uint32_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount; ++i)
        towards = towards || glm::dot(normals * m.normals[m.indices[i]], -sun) > 0.f;
      if (c.sunParts) EXPECT_EQ(towards, piece.facesSun) << "a piece away from the sun has no normal towards it, and the other way";
      else EXPECT_TRUE(piece.facesSun);
      for (size_t t = piece.firstIndex; t + 2 < piece.firstIndex + piece.indexCount; t += 3)
        for (int e = 0; e < 3; ++e)
          ++edges[{K(m.positions[m.indices[t + e]]), K(m.positions[m.indices[t + (e + 1) % 3]])}];
    }
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (back == edges.end() || back->second != count) {
        ADD_FAILURE() << "an edge of " << count << " triangles not met the other way";
        break;
      }
    }
    EXPECT_NEAR(area, Area(*cube, c.model), Area(*cube, c.model) * 1e-5f);
    if (c.cells > 0) {
      EXPECT_EQ(static_cast<int>(pieces.size()), c.sunParts ? c.cells * 2 : c.cells);
    }
  }
}

TEST(MeshPieces, NothingToGainMeansTheWholeMesh) {
  const auto cube = PrimitiveMesh::Box();
  const Vec3 down(0.f, -1.f, 0.f);
  Mesh top;  // one quad facing up: every triangle faces the sun
  top.positions = {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, -1)};
  top.normals.assign(4, Vec3(0, 1, 0));
  top.indices = {0, 1, 2, 0, 2, 3};
  const auto sphere = PrimitiveMesh::Sphere();
  EXPECT_TRUE(MeshPieces::Split(*cube, Place(Vec3(0.f), Vec3(0.f), Vec3(8.f, 1.f, 10.f)), 8.f, nullptr).empty()) << "short of 1.5 slices and strips";
  EXPECT_TRUE(MeshPieces::Split(top, Mat4(1.f), 0.f, &down).empty()) << "all towards the sun";
  ASSERT_GT(sphere->triangleCount(), MeshPieces::kMaxTriangles);
  EXPECT_TRUE(MeshPieces::Split(*sphere, glm::scale(Mat4(1.f), Vec3(40.f)), 8.f, &down).empty()) << "too many triangles";
}

TEST(MeshPieces, TheCacheCutsOnlyWhatStandsStill) {
  MeshPieceCache cache;
  auto cube = std::make_shared<Mesh>(*PrimitiveMesh::Box());
  const Vec3 sun(0.f, -1.f, 0.f);
  const Mat4 at = Place(Vec3(0.f), Vec3(0.f), Vec3(8.f, 1.f, 60.f));
  const Mat4 moved = Place(Vec3(0.f, 0.f, 0.5f), Vec3(0.f), Vec3(8.f, 1.f, 60.f));
  int owner = 0;
  EXPECT_EQ(cache.Get(&owner, cube, at, 8.f, &sun, 1), nullptr) << "first seen";
  const auto* pieces = cache.Get(&owner, cube, at, 8.f, &sun, 2);
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->size(), 16u);
  EXPECT_EQ(cache.Get(&owner, cube, at, 8.f, &sun, 3), pieces) << "made once";
  // Another kind for the same renderer (a mirror's view without the sun) keeps its own.
  EXPECT_EQ(cache.Get(&owner, cube, at, 8.f, nullptr, 3), nullptr);
  EXPECT_NE(cache.Get(&owner, cube, at, 8.f, nullptr, 4), nullptr);
  EXPECT_EQ(cache.Get(&owner, cube, at, 8.f, &sun, 4), pieces);
  EXPECT_EQ(cache.Get(&owner, cube, moved, 8.f, &sun, 5), nullptr) << "moving";
  EXPECT_NE(cache.Get(&owner, cube, moved, 8.f, &sun, 6), nullptr) << "still again";
  cube->MarkChanged();
  EXPECT_EQ(cache.Get(&owner, cube, moved, 8.f, &sun, 7), nullptr) << "the mesh changed";
  EXPECT_EQ(cache.Get(&owner, cube, moved, 0.f, nullptr, 7), nullptr) << "nothing asked";
  cache.Trim(7 + 301);
  EXPECT_EQ(cache.size(), 0u);
}

// The real renderer: five lamps along a 60 m floor all light it. Drawn whole, the floor
// took the first four lamps in range and the fifth lit nothing.
TEST(MeshPieces, EveryLampAlongALongFloorLightsIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Runtime rt;
  // Nothing but the lamps lights the floor, and no fog tints its far ends.
  RenderSettings::setFog(false);
  RenderSettings::setAmbientLight(Color(0.f, 0.f, 0.f, 1.f));
  RenderSettings::setSkyTopColor(Color(0.f, 0.f, 0.f, 1.f));
  RenderSettings::setSkyGroundColor(Color(0.f, 0.f, 0.f, 1.f));
  auto* floor = GameObject::Create("Floor");
  floor->transform()->setPosition(Vec3(0.f, -0.5f, 0.f));
  floor->transform()->setLocalScale(Vec3(8.f, 1.f, 60.f));
  floor->AddComponent<MeshFilter>()->meshName = "Cube";
  floor->AddComponent<MeshRenderer>();
  const float lampZ[5] = {-24.f, -12.f, 0.f, 12.f, 24.f};
  for (float z : lampZ) {
    auto* lamp = GameObject::Create("Lamp");
    lamp->transform()->setPosition(Vec3(0.f, 1.5f, z));
    auto* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 5.f;
    l->intensity = 2.f;
  }
  auto* camGo = GameObject::Create("Main");
  camGo->transform()->setPosition(Vec3(0.f, 20.f, 0.f));
  camGo->transform()->setEulerAngles(Vec3(90.f, 0.f, 0.f));  // looking down, +z up the screen
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 32.f;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);
  VideoService& video = rt.services().Add<VideoService>();
  VideoOptions o = testsupport::HiddenWindow(128, 128);
  std::string error;
  ASSERT_TRUE(video.Open(o, error)) << error;
  rt.Frame(1.0 / 60.0);  // seen first: drawn whole
  rt.Frame(1.0 / 60.0);  // standing still: in slices
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(GraphicsDevice::current()->ReadScreen(px, w, h));
  // Rows top-down; world z from +32 at the top to -32 at the bottom.
  auto red = [&](float z) {
    const int y = static_cast<int>((32.f - z) / 64.f * static_cast<float>(h));
    return static_cast<int>(px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4]);
  };
  for (float z : lampZ) {
    EXPECT_GT(red(z), 60) << "under the lamp at z " << z;
    EXPECT_LT(red(z + 6.f), 20) << "between lamps, out of every range, beyond z " << z;
  }
}

}  // namespace
