#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Selectable;
class Transform;
}  // namespace engine

namespace game {

class ScenarioNode;

// Lays the menu's map out from the level list: one node (the "MenuNode" template) per
// level of the Database, in play order along x, named Level1, Level2... under this
// object, each on an island of its own colour, joined by a path of stepping stones.
// The camera starts over the first level not yet finished.
class LevelMap : public engine::Component {
  TILTRUN_COMPONENT(LevelMap)
 public:
  std::string nodeTemplate = "MenuNode";
  float spacing = 8.f;  // world units between nodes along x
  float wobble = 2.f;   // how far the path winds in z
  engine::Handle<engine::Camera> targetCamera;
  // The scene's own sea surface (a mirror of the islands), laid out under the map in
  // place of the plain one.
  engine::Handle<engine::GameObject> water;
  std::vector<engine::Color> islandColors{
      {0.33f, 0.72f, 0.52f, 1.f}, {0.36f, 0.62f, 0.93f, 1.f}, {0.96f, 0.66f, 0.30f, 1.f}, {0.78f, 0.46f, 0.86f, 1.f},
      {0.93f, 0.42f, 0.45f, 1.f}, {0.30f, 0.78f, 0.80f, 1.f}, {0.92f, 0.80f, 0.32f, 1.f}, {0.55f, 0.58f, 0.95f, 1.f}};
  engine::Color groundColor{0.30f, 0.55f, 0.72f, 1.f};
  engine::Color stoneColor{0.93f, 0.90f, 0.84f, 1.f};
  engine::Color skyTopColor{0.24f, 0.45f, 0.78f, 1.f};
  engine::Color skyHorizonColor{0.78f, 0.88f, 0.96f, 1.f};
  // The camera keeps at least this horizontal view (a phone held upright sees the
  // neighbouring islands too), never narrower vertically than its own field of view.
  float minHorizontalFov = 64.f;
  float maxVerticalFov = 100.f;
  // Screen controls under the map: Down from a node goes to the first, Up from each
  // comes back to the node last focused.
  std::vector<engine::Handle<engine::Selectable>> belowNodes;

  // The node of level `index` (0 first); null outside the list.
  ScenarioNode* node(int index) const;
  int nodeCount() const { return static_cast<int>(m_nodes.size()); }
  // Where node `index` stands on the map.
  engine::Vec3 NodePosition(int index) const;
  // The button that opens node `index` (keys and pads move between these); null outside.
  engine::Selectable* NodeButton(int index) const;
  // The node the map starts over: the first level still to finish.
  int startNode() const { return m_startNode; }
  // The node whose button is `go`, or -1.
  int NodeOfButton(const engine::GameObject* go) const;
  // Up from the controls below the map returns to node `index`.
  void LeadBackTo(int index);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Build();
  void BuildScenery(int count);
  void Decorate(engine::GameObject* node, int index);
  std::vector<engine::Handle<ScenarioNode>> m_nodes;
  float m_baseFov = 0.f;
  int m_startNode = -1;
};

}  // namespace game
