#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Rectangle layout of a UI object, relative to the rectangle of its parent's
// RectTransform. Anchors are normalised points of the parent rectangle; the pivot is a
// normalised point of this one. The pivot sits at the anchor reference point plus
// anchoredPosition; the size is the anchors' span plus sizeDelta.
//
// The layout drives the object's Transform local x and y (z, rotation and scale stay
// free). Moving the Transform directly is picked up as a new anchoredPosition, so code
// may place UI objects through either.
class RectTransform final : public Component {
  TILTRUN_COMPONENT(RectTransform)
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.f, 100.f};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // This element's rectangle in its own local space (the pivot is the origin).
  UiRect rect() const;
  // The parent's RectTransform, or null for a root (a canvas).
  RectTransform* parentRect() const;
  // Where the pivot lands in the parent's local space when anchoredPosition is zero.
  Vec2 anchorReferencePoint() const;

  // Writes the Transform's local x, y from the layout (parents first is the caller's job).
  void ApplyLayout();
  // Lays out this element and everything below it.
  void ApplyLayoutRecursive();

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners, x and y only (screen pixels for an overlay).
  UiRect worldRect() const;

  // Intersects a world ray with this element's plane; the hit in local space.
  bool RayToLocalPoint(const Vec3& origin, const Vec3& direction, Vec2& local) const;
  // Local point under a screen point: straight through for an overlay canvas, along
  // the camera's ray for a world-space one.
  bool ScreenToLocalPoint(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Fills the parent: anchors 0..1, no size delta, no offset.
  void Stretch();
  // Anchors and pivot at one normalised point of the parent.
  void AnchorAt(Vec2 anchor, Vec2 pivotPoint);

 protected:
  bool wantsFrameCalls() const override { return false; }

 public:
  // Backing field of anchoredPosition (files set it as "anchoredPosition").
  mutable Vec2 m_anchoredPosition{0.f};

 private:
  void SyncFromTransform() const;
  void SyncFromTransform(bool hasParent) const;
  // The layout pass: each element placed in its parent's rect, worked out once a level
  // rather than again up the chain for every element.
  void ApplyLayoutWithin(const UiRect& parentRect);
  // What the last layout wrote, to notice outside moves of the Transform.
  mutable Vec2 m_written{0.f};
  mutable Vec2 m_referenceUsed{0.f};
  mutable bool m_laidOut = false;
};

}  // namespace engine
