#include "engine/data/Observable.h"

#include "engine/core/Trace.h"

namespace engine {

void ObservableComponent::Publish(const std::string& member, const Value& value) {
  if (Trace::enabled()) Trace::Emit({{"event", "publish"}, {"object", Path()}, {"member", member}, {"value", value}});
  PropertyChanged(member, value);
}

void ObservableAsset::Publish(const std::string& member, const Value& value) {
  if (Trace::enabled()) Trace::Emit({{"event", "publish"}, {"object", name}, {"member", member}, {"value", value}});
  PropertyChanged(member, value);
}

}  // namespace engine
