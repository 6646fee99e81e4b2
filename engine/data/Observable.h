#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/Asset.h"

namespace engine {

using PropertyChangedEvent = Event<const std::string&, const Value&>;

// Publishes "member name + new value" when a published member changes; views bind by
// name (Subscribe) or watch everything (SubscribeAll). With --trace every publication
// is also a JSON line {"event": "publish", "object", "member", "value"}.
class ObservableComponent : public Component {
 public:
  PropertyChangedEvent PropertyChanged;
  void Publish(const std::string& member, const Value& value);
  PropertyChangedEvent::Key Subscribe(const std::string& member, std::function<void(const Value&)> fn);
  PropertyChangedEvent::Key SubscribeAll(std::function<void(const std::string&, const Value&)> fn);
  void Unsubscribe(const PropertyChangedEvent::Key& key) { PropertyChanged.Remove(key); }
};

class ObservableAsset : public Asset {
 public:
  PropertyChangedEvent PropertyChanged;
  void Publish(const std::string& member, const Value& value);
  PropertyChangedEvent::Key Subscribe(const std::string& member, std::function<void(const Value&)> fn);
  PropertyChangedEvent::Key SubscribeAll(std::function<void(const std::string&, const Value&)> fn);
  void Unsubscribe(const PropertyChangedEvent::Key& key) { PropertyChanged.Remove(key); }
};

}  // namespace engine
