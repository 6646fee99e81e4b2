#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/util/LinkAddresses.h"

namespace game {

// Buttons that open the outside pages (addresses in the resource "Links") in the
// system's browser.
class Links : public engine::Component {
  TILTRUN_COMPONENT(Links)
 public:
  void Avaliar();    // the store page of the maker's apps
  void Politicas();  // the privacy policy
  void facebook();   // the maker's social page

 protected:
  bool wantsFrameCalls() const override { return false; }

 private:
  void Open(const char* field, std::string LinkAddresses::*address);
};

}  // namespace game
