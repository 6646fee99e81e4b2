/*
 * Gives the data tests one component with a member for each kind of value a file can hold, a
 * component derived from it, and an asset. Values and commands come in through the registrations
 * in TestTypes.cpp; counters and flags beside them record what happened, for tests to read
 * directly.
 */
#pragma once
// Component and asset types the data-layer tests load from their fixture files.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/data/Observable.h"
#include "engine/data/SceneEvent.h"

namespace datatest {

// The numbers must match those in RegisterEnum, since files may give a mode by number as well as
// by name.
enum class ControlMode { Analogic = 0, Tilt = 1, Keyboard = 2 };

class LevelSettings : public engine::ObservableAsset {
  TILTRUN_ASSET(LevelSettings)
 public:
  float bonusTime = 30;
  std::string title = "untitled";
  LevelSettings* next = nullptr;
  // Counts the OnLoad calls, so a test can tell a shared asset from one loaded again.
  int loads = 0;
  void OnLoad() override { ++loads; }
};

class Mover : public engine::ObservableComponent {
  TILTRUN_COMPONENT(Mover)
 public:
  float speed = 7;
  int count = 1;
  double big = 0;
  std::string label = "m";
  bool flag = false;
  engine::Vec2 offset{0.f};
  engine::Vec3 target{0.f};
  engine::Color tint{1.f};
  engine::Quat spin{1.f, 0.f, 0.f, 0.f};
  ControlMode mode = ControlMode::Analogic;
  std::vector<ControlMode> modes;
  std::vector<engine::Vec3> path;
  engine::Handle<engine::GameObject> buddy;
  engine::Handle<Mover> other;
  LevelSettings* settings = nullptr;
  engine::Handle<engine::GameObject> prefab;
  engine::SceneEvent onArrive;

  int pings = 0;
  int total = 0;
  void Ping() { ++pings; }
  void Add(int n) { total += n; }
  void SetLabel(const std::string& s) { label = s; }
  float doubled() const { return speed * 2; }
  float speedProp() const { return speed; }
  // Subscribers hear of a change made through here. Writing speed directly, as Boost does,
  // publishes nothing.
  void setSpeedProp(float v) {
    speed = v;
    Publish("speed", v);
  }
  // What Awake saw: the whole tree must exist by then.
  bool awakeSawBuddy = false;
  bool awakeSawOther = false;

 protected:
  // The result is stored at this moment because a handle filled in later would look the same to a
  // test that checks afterwards.
  void Awake() override {
    awakeSawBuddy = static_cast<bool>(buddy);
    awakeSawOther = static_cast<bool>(other);
  }
};

// Registered before its base (static initialisation order is not ours to choose).
class FastMover : public Mover {
  TILTRUN_COMPONENT(FastMover)
 public:
  float boost = 2;
  void Boost() { speed *= boost; }
};

}  // namespace datatest
