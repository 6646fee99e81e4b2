#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// Put TILTRUN_ASSET(Type) first in the body of every concrete asset class.
#define TILTRUN_ASSET(Type)                                                                              \
 public:                                                                                                 \
  std::string TypeName() const override { return #Type; }                                                \
  std::unique_ptr<::engine::Asset> CloneAsset() const override { return std::unique_ptr<::engine::Asset>(new Type(*this)); } \
                                                                                                         \
 private:

// A data object that is not in a scene (level configurations, the level database).
// Loaded by name from assets/resources/ and shared for the whole program run.
class Asset : public Object {
 public:
  std::string name;
  std::string Path() const override { return name; }
  virtual std::unique_ptr<Asset> CloneAsset() const = 0;
  // After the fields of its file are read (once per run).
  virtual void OnLoad() {}
};

}  // namespace engine
