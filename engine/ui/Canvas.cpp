/*
 * Lays out UI trees and turns them into draw commands. Enabled canvases keep themselves in one
 * shared list, from which ActiveRootCanvases picks and sorts the roots. UpdateLayout has to run
 * before Populate, since the matrix handed to each graphic depends on the layout. Graphics under a
 * nested canvas are collected together with those of its root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Walks the parent first, then its children in order, so depth equals drawing position. With one
// graphic on each object, a parent gets 0, its first child 1, that child's own child 2 and the
// second child 3. An inactive object cuts off its whole subtree.
void Collect(GameObject* go, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()))
      if (!c->destroyedFlag() && g->enabled()) {
        g->setDepth(static_cast<int>(out.size()));
        out.push_back(g);
      }
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

EnabledList<Canvas>& Enabled() {
  static EnabledList<Canvas> list;
  return list;
}
}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Enabled().Add(this);
  // A scene with a canvas needs an event system for its controls to respond (one that is
  // switched off counts too: the search runs only when no event system is on).
  if (!EventSystem::current() && !FindFirstObjectOfType<EventSystem>(true))
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void Canvas::OnDisable() { Enabled().Remove(this); }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
  // The enabled state of an ancestor's canvas is not looked at: its presence alone makes this one
  // nested.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Keeps overwriting root on the way up, so the topmost canvas wins.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::UpdateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
    Vec2 screen(static_cast<float>(Platform::screenWidth()), static_cast<float>(Platform::screenHeight()));
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scaleFactor = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.f;
    Transform* t = transform();
    t->setLocalRotation(QuatIdentity());
    t->setLocalScale(Vec3(m_scaleFactor));
    // The pivot is the centre, so half the screen puts the bottom-left corner at the origin. A
    // 1920 x 1080 screen at scale 2 gives a size of 960 x 540 centred on (960, 540), which the
    // local scale stretches back to the full screen.
    t->setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
    // With both anchors on the same point, sizeDelta is the rectangle's own size.
    rt->anchorMin = rt->anchorMax = Vec2(0.f);
    rt->pivot = Vec2(0.5f);
    rt->sizeDelta = screen / m_scaleFactor;
  } else {
    m_scaleFactor = 1.f;
  }
  for (Transform* child : transform()->children())
    if (auto* c = child->gameObject()->GetComponent<RectTransform>()) c->ApplyLayoutRecursive();
}

std::vector<Graphic*> Canvas::CollectGraphics() const {
  std::vector<Graphic*> out;
  Collect(gameObject(), out);
  return out;
}

void Canvas::Populate(UiDrawList& list) const {
  for (Graphic* g : CollectGraphics()) {
    float alpha = CanvasGroup::AlphaFor(g->gameObject());
    if (alpha <= 0) continue;
    // A graphic may append several commands or none, so the range it added is tagged afterwards
    // with this canvas's mode and order.
    size_t first = list.commands.size();
    g->Populate(list, g->transform()->localToWorldMatrix(), alpha);
    for (size_t i = first; i < list.commands.size(); ++i) {
      list.commands[i].worldSpace = renderMode == RenderMode::WorldSpace;
      list.commands[i].sortingOrder = sortingOrder;
    }
  }
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> out;
  // While a load builds its objects, some are enabled but not yet told: search for them.
  // Every frame uses the list the canvases keep.
  const std::vector<Canvas*> all = Runtime::Get().building() ? FindObjectsOfType<Canvas>() : Enabled().InTreeOrder();
  for (Canvas* c : all)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The sort is stable, so canvases of the same mode and sortingOrder keep the order they had in
  // the list.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
    if (aw != bw) return aw;  // world-space ones first: overlays cover them
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

bool Canvas::ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const {
  // The root's mode decides, so a nested canvas follows the canvas it sits in.
  if (rootCanvas()->renderMode != RenderMode::WorldSpace) {
    // Overlays lie in the z = 0 plane; look at it from in front.
    origin = {screen.x, screen.y, -1.0e5f};
    direction = {0.f, 0.f, 1.f};
    return true;
  }
  Camera* cam = rootCanvas()->worldCamera.get();
  if (!cam) cam = Camera::main();
  // Origin and direction are left untouched in this case.
  if (!cam) return false;
  Ray r = cam->ScreenPointToRay(screen);
  origin = r.origin;
  direction = r.direction;
  return true;
}

void Canvas::UpdateAllLayouts() {
  for (Canvas* c : ActiveRootCanvases()) c->UpdateLayout();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCanvasTypes() {
  RegisterEnum<Canvas::RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 2}});
  Register<Canvas>("Canvas", "Component")
                 .Field("renderMode", &Canvas::renderMode)
                 .Field("sortingOrder", &Canvas::sortingOrder)
                 .Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace engine
