#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Asset.h"

namespace engine {

// Publishes "member name + new value" when a published member changes; views bind by name.
class ObservableComponent : public Component {
 public:
  Event<const std::string&, const Value&> PropertyChanged;
  void Publish(const std::string& member, const Value& value);
};

class ObservableAsset : public Asset {
 public:
  Event<const std::string&, const Value&> PropertyChanged;
  void Publish(const std::string& member, const Value& value);
};

}  // namespace engine
