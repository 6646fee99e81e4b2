/*
 * Passes a member's name and new value to listeners through one PropertyChanged event per object.
 * Publish writes the trace line first and raises the event after it. Subscribe puts a name filter
 * around the callback, SubscribeAll adds it unfiltered, and both return the key that Unsubscribe
 * takes.
 */
#include "engine/data/Observable.h"

#include "engine/core/Trace.h"

namespace engine {


namespace {
// The lambda holds its own copies of the name and the callback, since it outlives this call. The
// filter runs on other members' publications too: one for "speed" sees "health" and ignores it.
PropertyChangedEvent::Key SubscribeTo(PropertyChangedEvent& e, const std::string& member, std::function<void(const Value&)> fn) {
  return e.Add([member, fn = std::move(fn)](const std::string& m, const Value& v) {
    if (m == member) fn(v);
  });
}
}  // namespace

void ObservableComponent::Publish(const std::string& member, const Value& value) {
  // Checked first, so that without tracing no path or JSON is built.
  if (Trace::enabled()) Trace::Emit({{"event", "publish"}, {"object", Path()}, {"member", member}, {"value", value}});
  PropertyChanged(member, value);
}
PropertyChangedEvent::Key ObservableComponent::Subscribe(const std::string& member, std::function<void(const Value&)> fn) {
  return SubscribeTo(PropertyChanged, member, std::move(fn));
}
PropertyChangedEvent::Key ObservableComponent::SubscribeAll(std::function<void(const std::string&, const Value&)> fn) {
  return PropertyChanged.Add(std::move(fn));
}

void ObservableAsset::Publish(const std::string& member, const Value& value) {
  if (Trace::enabled()) Trace::Emit({{"event", "publish"}, {"object", name}, {"member", member}, {"value", value}});
  PropertyChanged(member, value);
}
PropertyChangedEvent::Key ObservableAsset::Subscribe(const std::string& member, std::function<void(const Value&)> fn) {
  return SubscribeTo(PropertyChanged, member, std::move(fn));
}
PropertyChangedEvent::Key ObservableAsset::SubscribeAll(std::function<void(const std::string&, const Value&)> fn) {
  return PropertyChanged.Add(std::move(fn));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterObservableTypes() {
  // Named bases, so every observable type links up to "Component" or "Asset".
  Register<Asset>("Asset", "");
  Register<ObservableComponent>("ObservableComponent", "Component");
  Register<ObservableAsset>("ObservableAsset", "Asset");
}

}  // namespace engine
