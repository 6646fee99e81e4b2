#pragma once
#include <string>

namespace engine {

class Component;

// Calls a component's method by its registered name (Invoke, InvokeRepeating). The
// reflection registry of the data layer provides it; the core only knows this interface,
// so its timers need no JSON or reflection. Without one, no named method is found.
class NamedMethods {
 public:
  virtual ~NamedMethods() = default;
  virtual bool Has(const Component& c, const std::string& method) const = 0;
  // Throws what the method throws.
  virtual void Call(Component& c, const std::string& method) const = 0;

  static const NamedMethods* Current();
  static void Set(const NamedMethods* methods);
};

}  // namespace engine
