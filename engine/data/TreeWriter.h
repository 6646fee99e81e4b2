#pragma once
#include "engine/core/Scene.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Asset;
class GameObject;

// Writes live objects back in the file format (templates come out expanded): what a
// level checker or a round-trip test reads back with the loader.
class TreeWriter {
 public:
  static Value WriteObject(const GameObject& go);
  static Value WriteScene(Scene scene);  // {"objects": [...]}
  static Value WriteAsset(const Asset& asset);  // {"type", "fields"}
  // The registered fields of `o` by name.
  static Value WriteFields(const Object& o);
};

}  // namespace engine
