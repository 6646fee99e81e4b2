/*
 * Builds the level map in code when its object wakes, then keeps the camera's view angle suited to
 * the screen's shape. Awake notes the camera's own field of view and runs Build, which makes the
 * nodes from the level list, decorates them, lays the scenery, links the buttons for keys and pads
 * and puts the camera over the start node. The node list filled there is what the lookups by index
 * or button read, so they find nothing before Awake has run. LateUpdate then works from the noted
 * field of view, frame after frame.
 */
#include "game/ui/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/BoundText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/Database.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ScenarioNode.h"
#include "game/util/ScreenFit.h"

namespace game {

using namespace engine;

namespace {

// Makes one coloured primitive under a parent. The parent is set before the local position, scale
// and angles, so the numbers passed in are measured in the parent's space and the shape moves with
// it.
GameObject* Shape(const std::string& name, const std::string& mesh, Transform* parent, const Vec3& localPos, const Vec3& scale,
                  const Color& color, float gloss = 0.2f, const Vec3& euler = Vec3(0.f)) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetParent(parent, false);
  g->transform()->setLocalPosition(localPos);
  g->transform()->setLocalScale(scale);
  g->transform()->setLocalEulerAngles(euler);
  g->AddComponent<MeshFilter>()->meshName = mesh;
  g->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Lit(color, gloss));
  return g;
}

// Darkens with f below 1 and lightens above it, leaving alpha alone. Nothing is clamped: a red of
// 0.96 shaded by 1.15 comes out at 1.104.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }
}  // namespace

// The sine makes the path wind without any stored data, so islands and stepping stones agree by
// calling this. With the default spacing and wobble, index 2 stands at x = 16 and z = 2 *
// sin(2.6), about 1.03.
Vec3 LevelMap::NodePosition(int index) const {
  return Vec3(spacing * static_cast<float>(index), 0.f, wobble * std::sin(static_cast<float>(index) * 1.3f));
}

// The path must match the child names inside the node template; if either name changes there, the
// result is null and the node drops out of key and pad movement.
Selectable* LevelMap::NodeButton(int index) const {
  ScenarioNode* n = node(index);
  Transform* t = n ? n->transform()->Find("Canvas/Button") : nullptr;
  return t ? t->GetComponent<Selectable>() : nullptr;
}

// Compares against the button's own object, so a child of the button gives -1. Each call looks the
// buttons up again by path, and MainMenu::Update asks every frame it follows the focus.
int LevelMap::NodeOfButton(const GameObject* go) const {
  if (!go) return -1;
  for (int i = 0; i < nodeCount(); ++i)
    if (Selectable* b = NodeButton(i); b && b->gameObject() == go) return i;
  return -1;
}

// Leaves the earlier links in place when the node has no button. Build calls it for the start
// node, and MainMenu calls it again whenever the focus reaches another node.
void LevelMap::LeadBackTo(int index) {
  Selectable* button = NodeButton(index);
  if (!button) return;
  for (auto& below : belowNodes)
    if (below) below->selectOnUp = button;
}

// The range test lets callers pass i - 1, i + 1 or a start index of -1 without checking first.
ScenarioNode* LevelMap::node(int index) const {
  if (index < 0 || index >= nodeCount()) return nullptr;
  return m_nodes[static_cast<size_t>(index)].get();
}

void LevelMap::Awake() {
  // Must be read before the first LateUpdate, which overwrites the camera's value. Without a
  // camera it stays 0, and LateUpdate then does nothing.
  if (targetCamera) m_baseFov = targetCamera->fieldOfView;
  Build();
}

void LevelMap::LateUpdate() {
  if (!targetCamera || m_baseFov <= 0.f) return;
  const float aspect = targetCamera->aspect();
  if (aspect <= 0.f) return;
  // Computed from the noted angle and not from the camera's current one, so the result doesn't
  // build on itself from frame to frame, and a resized or turned screen is picked up at once.
  targetCamera->fieldOfView = FovForScreen(aspect, m_baseFov, minHorizontalFov, maxVerticalFov);
}

void LevelMap::Build() {
  std::vector<NewLevelConfig*> levels;
  try {
    // If the database can't be reached, the map stays empty and the start node stays -1, which the
    // lookups answer with null.
    levels = Database::instance()->LevelConfigs;
  } catch (const std::exception& e) {
    Log::Error(std::string("LevelMap: ") + e.what(), this);
    return;
  }
  RenderSettings::setSkyTopColor(skyTopColor);
  RenderSettings::setSkyHorizonColor(skyHorizonColor);
  // Fog takes the horizon's colour so that distant scenery fades into the sky instead of ending at
  // a visible edge.
  RenderSettings::setFogColor(skyHorizonColor);
  RenderSettings::setFogStartDistance(20.f);
  RenderSettings::setFogEndDistance(70.f);

  int firstOpen = -1;
  for (size_t i = 0; i < levels.size(); ++i) {
    NewLevelConfig* level = levels[i];
    if (!level) {
      Log::Error("LevelMap: Database.LevelConfigs[" + std::to_string(i) + "] está vazio", this);
      continue;
    }
    GameObject* go = Resources::Instantiate(nodeTemplate, transform());
    if (!go) return;  // the loader has said why
    const int index = static_cast<int>(i);
    go->name = "Level" + std::to_string(index + 1);
    go->transform()->setLocalPosition(NodePosition(index));
    auto* scenario = go->GetComponent<ScenarioNode>();
    if (!scenario) {
      Log::Error("LevelMap: o modelo \"" + nodeTemplate + "\" não tem ScenarioNode", this);
      return;
    }
    scenario->LevelConfig = level;
    m_nodes.emplace_back(scenario);
    if (Transform* number = go->transform()->Find("Canvas/Button/Number"))
      if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(index + 1);
    if (Transform* best = go->transform()->Find("Canvas/Best/Text"))
      if (auto* view = best->GetComponent<BoundText>()) view->Bind(level, "totalTimeLeft");
    Decorate(go, index);
    // Load has to come before finalized(), which decides the start node. Since firstOpen is set
    // once, levels 0 and 1 finished with 2 and 3 still open gives 2.
    level->Load();
    if (firstOpen < 0 && !level->finalized()) firstOpen = index;
  }
  BuildScenery(static_cast<int>(m_nodes.size()));

  // Start over the first level still to finish (the last one once all are done).
  if (firstOpen < 0) firstOpen = nodeCount() - 1;
  // With no nodes at all this is -1, and the calls below that use it come back with null and do
  // nothing.
  m_startNode = firstOpen;
  // Each node's canvas is its own, so keys step between nodes by set neighbours; the
  // ends stop rather than wrap, as the map is a road.
  for (int i = 0; i < nodeCount(); ++i) {
    // A second loop is needed because the right-hand neighbour doesn't exist yet while the nodes
    // are being made. For the first and last node the lookup outside the list gives null, which is
    // what ends the road.
    Selectable* button = NodeButton(i);
    if (!button) continue;
    button->selectOnLeft = NodeButton(i - 1);
    button->selectOnRight = NodeButton(i + 1);
    if (!belowNodes.empty()) button->selectOnDown = belowNodes.front();
  }
  LeadBackTo(firstOpen);
  ScenarioNode* start = node(firstOpen);
  if (targetCamera && start && start->CameraPosition) targetCamera->transform()->setPosition(start->CameraPosition->position());
}

void LevelMap::Decorate(GameObject* go, int index) {
  // Colours repeat once the list runs out: with the eight defaults, index 9 takes colour 1. The
  // empty test also keeps the remainder from dividing by zero.
  const Color color = islandColors.empty() ? stoneColor : islandColors[static_cast<size_t>(index) % islandColors.size()];
  Transform* island = go->transform()->Find("Island");
  // A template without an "Island" child gets the shapes directly on the node's root.
  if (!island) island = go->transform();
  Shape("Base", "Cylinder", island, Vec3(0.f, -0.55f, 0.f), Vec3(4.2f, 0.5f, 4.2f), Shade(color, 0.62f), 0.1f);
  Shape("Top", "Cylinder", island, Vec3(0.f, -0.1f, 0.f), Vec3(3.8f, 0.2f, 3.8f), color, 0.25f);
  Shape("Pad", "Cylinder", island, Vec3(0.f, 0.12f, 0.f), Vec3(1.6f, 0.04f, 1.6f), Color(0.97f, 0.97f, 0.99f, 1.f), 0.5f);
  // A little course on each island hints at what the level holds.
  Shape("Ramp", "Wedge", island, Vec3(-1.1f, 0.3f, 0.9f), Vec3(0.8f, 0.4f, 1.0f), Shade(color, 1.15f), 0.3f, Vec3(0.f, 90.f, 0.f));
  Shape("Post", "Cylinder", island, Vec3(1.2f, 0.45f, 0.9f), Vec3(0.35f, 0.3f, 0.35f), Color(0.95f, 0.95f, 0.97f, 1.f), 0.2f);

  // The trophy and the ball hang under their own children of the node, so each set can be shown or
  // hidden as a whole by switching its parent.
  if (Transform* trophy = go->transform()->Find("Trophy")) {
    Shape("Pole", "Cylinder", trophy, Vec3(0.f, 0.6f, 0.f), Vec3(0.08f, 0.6f, 0.08f), Color(0.9f, 0.9f, 0.92f, 1.f), 0.6f);
    Shape("Flag", "Cube", trophy, Vec3(0.32f, 1.0f, 0.f), Vec3(0.6f, 0.36f, 0.04f), Color(0.30f, 0.80f, 0.54f, 1.f), 0.3f);
    Shape("Star", "Sphere", trophy, Vec3(0.f, 1.28f, 0.f), Vec3(0.22f), Color(0.98f, 0.78f, 0.26f, 1.f), 0.8f);
  }
  if (Transform* pending = go->transform()->Find("Pending")) {
    Shape("Ball", "Sphere", pending, Vec3(0.f, 0.5f, 0.f), Vec3(0.7f), Color(0.93f, 0.27f, 0.30f, 1.f), 0.7f);
  }
}

void LevelMap::BuildScenery(int count) {
  GameObject* scenery = GameObject::Create("Scenery");
  scenery->transform()->SetParent(transform(), false);
  Transform* root = scenery->transform();
  // The distance from first to last node: five nodes at spacing 8 give 32, so the sea is centred
  // at x = 16. The max keeps an empty map from giving a negative length.
  const float length = spacing * static_cast<float>(std::max(count - 1, 0));
  const Vec3 seaAt(length * 0.5f, -0.9f, 30.f), seaScale(length / 10.f + 30.f, 1.f, 20.f);
  if (Transform* w = water ? water->transform() : nullptr) {
    // Position and scale are replaced by the map's own, while the rotation isn't set here.
    // groundColor plays no part when this surface is present.
    w->SetParent(root, false);
    w->setLocalPosition(seaAt);
    w->setLocalScale(seaScale);
  } else {
    Shape("Sea", "Plane", root, seaAt, seaScale, groundColor, 0.6f);
  }

  // Stepping stones from each island to the next.
  for (int i = 0; i + 1 < count; ++i) {
    const Vec3 a = NodePosition(i), b = NodePosition(i + 1);
    for (int s = 1; s <= 3; ++s) {
      // Gives 0.375, 0.5 and 0.625 of the way, keeping the stones in the middle of the gap and
      // clear of the islands' wide bases.
      const float t = 0.25f + 0.125f * static_cast<float>(s);
      const Vec3 p = glm::mix(a, b, t) + Vec3(0.f, -0.25f, 0.f);
      Shape("Stone", "Cylinder", root, p, Vec3(0.7f, 0.1f, 0.7f), stoneColor, 0.15f);
    }
  }
  // Trees and rocks behind the islands, seeded by position so the map is the same each run.
  for (int i = -1; i <= count; ++i) {
    // The loop runs from -1 to count, one step past each end, so the backdrop doesn't stop level
    // with the outer islands. The trees stand between z = 5 and z = 9.
    const float x = spacing * static_cast<float>(i) + 3.f;
    const float z = 7.f + 2.f * std::sin(static_cast<float>(i) * 2.1f);
    Transform* tree = GameObject::Create("Tree")->transform();
    tree->SetParent(root, false);
    tree->setLocalPosition(Vec3(x, -0.6f, z));
    Shape("Trunk", "Cylinder", tree, Vec3(0.f, 0.6f, 0.f), Vec3(0.3f, 0.6f, 0.3f), Color(0.55f, 0.38f, 0.25f, 1.f), 0.1f);
    Shape("Crown", "Sphere", tree, Vec3(0.f, 1.7f, 0.f), Vec3(1.6f), Color(0.30f, 0.62f, 0.40f, 1.f), 0.1f);
    Shape("Rock", "Sphere", root, Vec3(x - 4.f, -0.7f, z + 2.5f), Vec3(1.4f, 0.8f, 1.2f), Color(0.62f, 0.66f, 0.72f, 1.f), 0.1f);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterLevelMapTypes() {
  // The node list, the noted field of view and the start index are left out, as Awake and Build
  // work them out afresh.
  Register<LevelMap>("LevelMap", "Component")
                 .Field("nodeTemplate", &LevelMap::nodeTemplate)
                 .Field("spacing", &LevelMap::spacing)
                 .Field("wobble", &LevelMap::wobble)
                 .Field("targetCamera", &LevelMap::targetCamera)
                 .Field("islandColors", &LevelMap::islandColors)
                 .Field("water", &LevelMap::water)
                 .Field("groundColor", &LevelMap::groundColor)
                 .Field("stoneColor", &LevelMap::stoneColor)
                 .Field("skyTopColor", &LevelMap::skyTopColor)
                 .Field("skyHorizonColor", &LevelMap::skyHorizonColor)
                 .Field("minHorizontalFov", &LevelMap::minHorizontalFov)
                 .Field("maxVerticalFov", &LevelMap::maxVerticalFov)
                 .Field("belowNodes", &LevelMap::belowNodes);
}

}  // namespace game
