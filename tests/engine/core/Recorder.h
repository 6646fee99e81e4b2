/*
 * Lifecycle callbacks append "label.Callback" strings to one list that lives as long as the
 * process, so a test can compare the exact order of calls across objects. FixedUpdate is the
 * exception: it only counts. Nothing here empties the list, so a test that compares it has to
 * clear it first.
 */
#pragma once
// A component that writes its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/TypeInfo.h"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
  TILTRUN_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int updates = 0;
  int fixedUpdates = 0;
  engine::Handle<engine::GameObject> buddy;  // re-pointed by Instantiate when inside the tree
  engine::Handle<Recorder> buddyRecorder;
  std::function<void(Recorder&)> onUpdate;
  int pings = 0;
  void Ping() { ++pings; }

 protected:
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override {
    ++updates;
    Journal().push_back(label + ".Update");
    // Runs last, so the hook already sees the raised count and the new journal entry. An empty
    // hook is skipped.
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

}  // namespace coretest
