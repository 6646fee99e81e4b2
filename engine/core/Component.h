#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Put TILTRUN_COMPONENT(Type) in the body of every concrete component class: it gives
// the type name used in logs and files and the copy used by Instantiate.
#define TILTRUN_COMPONENT(Type)                                                  \
 public:                                                                         \
  std::string TypeName() const override { return #Type; }                        \
  std::unique_ptr<::engine::Component> CloneComponent() const override {         \
    return std::unique_ptr<::engine::Component>(new Type(*this));                \
  }                                                                              \
                                                                                 \
 private:

// Base of everything attached to a GameObject. Lifecycle callbacks are called by the
// runtime in the frame order; a copy (Instantiate) keeps settings and starts unawoken.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return m_gameObject; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool started() const { return m_started; }
  bool destroyedFlag() const { return m_destroyed; }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Routines run on the owner; they end when it is destroyed or its object deactivates.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Named-method timers; the method is a registered command without argument.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  std::string Path() const override;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  // Contacts, delivered by the physics service to every component on both objects.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // A plain component (Transform, renderers) never gets per-frame calls.
  virtual bool wantsFrameCalls() const { return true; }
  // Also updated while the runtime holds the simulation (the editor's edit mode).
  virtual bool runsInEditMode() const { return false; }

 public:
  bool m_enabled = true;

 private:
  friend class PhysicsWorld;
  friend class GameObject;
  friend class Runtime;
  friend class Transform;
  GameObject* m_gameObject = nullptr;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enableCalled = false;  // OnEnable ran and OnDisable has not since
  bool m_destroyed = false;     // destroy requested or done
  bool m_startQueued = false;
  int m_slot = -1;              // index in the runtime's component list
  int m_frameSlot = -1;         // index in its list of those that get frame calls
};

}  // namespace engine

#include "engine/core/GameObject.h"
