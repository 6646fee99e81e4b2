/*
 * Turns anchors, pivot and size into rectangles and Transform positions, and reads outside moves
 * of the Transform back as anchored offsets. Each layout first syncs from the Transform, then
 * writes the new position and remembers it with the reference point it used, so the next sync can
 * tell a move from its own output. The recursive pass hands each parent's rectangle down, while
 * the single queries climb the parent chain. World and screen queries go through the Transform's
 * matrix, so they see the positions last written there.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The object's RectTransform. The class is final, so comparing the exact type finds it:
// the layout pass asks for every element every frame, and a dynamic_cast walks each
// component's whole class chain to say no.
RectTransform* RectOf(const GameObject* go) {
  for (const auto& c : go->components())
    if (!c->destroyedFlag() && typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  return nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? RectOf(p->gameObject()) : nullptr;
}

UiRect RectTransform::rect() const {
  Vec2 size = sizeDelta;
  // The size recurses up to the root, whose sizeDelta is its whole size. In a parent 400 wide,
  // anchors 0 to 1 with sizeDelta -20 give 380; anchors that coincide add nothing.
  if (RectTransform* parent = parentRect()) size += parent->rect().size() * (anchorMax - anchorMin);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReferencePoint() const {
  RectTransform* parent = parentRect();
  if (!parent) return Vec2(0.f);
  UiRect pr = parent->rect();
  // The pivot picks the point between the anchors: for anchors 0.25 and 0.75, pivot 0 gives 0.25
  // of the parent and pivot 0.5 gives its middle.
  Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return pr.PointAt(anchor);
}

void RectTransform::SyncFromTransform() const { SyncFromTransform(parentRect() != nullptr); }

void RectTransform::SyncFromTransform(bool hasParent) const {
  Vec3 local = transform()->localPosition();
  if (!hasParent) {
    // Without a parent rectangle there is no reference point, so the local position is the offset
    // itself.
    m_anchoredPosition = Vec2(local);
    return;
  }
  // Before the first layout the Transform holds nothing written from here, so the stored offset
  // wins. Afterwards a difference means an outside move: with the reference at 30 and 50 written,
  // a Transform found at 65 gives an offset of 35.
  if (m_laidOut && (local.x != m_written.x || local.y != m_written.y)) {
    m_anchoredPosition = Vec2(local) - m_referenceUsed;
    m_written = Vec2(local);
  }
}

Vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return m_anchoredPosition;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  if (!parentRect()) {
    Vec3 local = transform()->localPosition();
    transform()->setLocalPosition({p.x, p.y, local.z});
    m_anchoredPosition = p;
    return;
  }
  m_anchoredPosition = p;
  m_laidOut = false;  // the new value wins over whatever the Transform holds
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  if (!parentRect()) {
    SyncFromTransform();
    return;
  }
  // Must come before the target is worked out, or an outside move would be overwritten by the old
  // offset.
  SyncFromTransform();
  Vec2 ref = anchorReferencePoint();
  Vec2 want = ref + m_anchoredPosition;
  Vec3 local = transform()->localPosition();
  if (local.x != want.x || local.y != want.y) transform()->setLocalPosition({want.x, want.y, local.z});
  m_written = want;
  // Kept because the parent may change size before the next sync; a move has to be measured from
  // the reference that was in force when the position was written.
  m_referenceUsed = ref;
  m_laidOut = true;
}

void RectTransform::ApplyLayoutRecursive() {
  ApplyLayout();
  const UiRect mine = rect();
  // A child without a RectTransform ends the pass on its branch: nothing below it is laid out from
  // here.
  for (Transform* child : transform()->children())
    if (auto* rt = RectOf(child->gameObject())) rt->ApplyLayoutWithin(mine);
}

// As ApplyLayout and rect(), with the parent's rect given.
void RectTransform::ApplyLayoutWithin(const UiRect& pr) {
  // The caller has already found the parent, so the lookup is skipped.
  SyncFromTransform(true);
  const Vec2 ref = pr.PointAt(anchorMin + (anchorMax - anchorMin) * pivot);
  const Vec2 want = ref + m_anchoredPosition;
  const Vec3 local = transform()->localPosition();
  if (local.x != want.x || local.y != want.y) transform()->setLocalPosition({want.x, want.y, local.z});
  m_written = want;
  m_referenceUsed = ref;
  m_laidOut = true;
  const Vec2 size = sizeDelta + pr.size() * (anchorMax - anchorMin);
  const UiRect mine{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  for (Transform* child : transform()->children())
    if (auto* rt = RectOf(child->gameObject())) rt->ApplyLayoutWithin(mine);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  UiRect r = rect();
  const Mat4& m = transform()->localToWorldMatrix();
  auto world = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); };
  return {world(r.x, r.y), world(r.x, r.yMax()), world(r.xMax(), r.yMax()), world(r.xMax(), r.y)};
}

UiRect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  // Starting from a real corner keeps the origin out of the bounds. A square of 100 turned by 45
  // degrees gives bounds about 141 wide.
  Vec2 lo(c[0]), hi(c[0]);
  for (auto& p : c) {
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  return UiRect::MinMax(lo, hi);
}

bool RectTransform::RayToLocalPoint(const Vec3& origin, const Vec3& direction, Vec2& local) const {
  // In local space the element lies in the plane z = 0. The origin is transformed with w 1 and the
  // direction with w 0, so translation affects only the origin.
  Mat4 inv = glm::inverse(transform()->localToWorldMatrix());
  Vec3 o = Vec3(inv * Vec4(origin, 1.f));
  Vec3 d = Vec3(inv * Vec4(direction, 0.f));
  if (std::abs(d.z) < 1e-8f) return false;  // ray runs along the element's plane
  // From o.z = -10 with d.z = 2 the plane is reached at t = 5. A negative t means the plane lies
  // behind the ray's origin.
  float t = -o.z / d.z;
  if (t < 0) return false;
  local = Vec2(o) + t * Vec2(d);
  // A matrix that cannot be inverted, such as one with a zero scale, can lead to infinities or NaN
  // here; those count as a miss.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
  // Without a canvas above, this ray is used as it stands: straight along z through the screen
  // point.
  Vec3 origin{screen.x, screen.y, -1.0e5f}, dir{0.f, 0.f, 1.f};
  Canvas* canvas = GetComponentInParent<Canvas>(true);
  if (canvas && !canvas->ScreenPointToRay(screen, origin, dir)) return false;
  return RayToLocalPoint(origin, dir, local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  float parentSize = 0;
  if (RectTransform* parent = parentRect()) parentSize = parent->rect().size()[i];
  // Solves rect() for sizeDelta: a size of 120 in a parent of 400 with anchors spanning half of it
  // needs 120 - 200 = -80.
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  sizeDelta = Vec2(0.f);
  setAnchoredPosition(Vec2(0.f));
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  // The offset is kept, so the element moves by as much as its reference point did.
  ApplyLayout();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRectTransformTypes() {
  // The name anchoredPosition is registered twice: the field reaches the stored offset alone,
  // while the property goes through the setter, which also repositions the Transform.
  Register<RectTransform>("RectTransform", "Component")
                 .Field("anchorMin", &RectTransform::anchorMin)
                 .Field("anchorMax", &RectTransform::anchorMax)
                 .Field("pivot", &RectTransform::pivot)
                 .Field("sizeDelta", &RectTransform::sizeDelta)
                 .Field("anchoredPosition", &RectTransform::m_anchoredPosition)
                 .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}

}  // namespace engine
