#pragma once
#include <string>

#include "engine/data/Asset.h"

namespace game {

// The outside pages the menu links to; the resource "Links". Only https addresses are
// kept: anything else is reported (file and field) and left empty when it loads.
class LinkAddresses : public engine::Asset {
  TILTRUN_ASSET(LinkAddresses)
 public:
  static constexpr const char* kResourceName = "Links";

  std::string store;          // the store page listing the maker's apps
  std::string privacyPolicy;  // the privacy policy
  std::string facebook;       // the maker's page on that social network

  void OnLoad() override;
  // The loaded resource, null (with the error logged) when it is missing or broken.
  static LinkAddresses* Load();
  // A plain https address: the scheme, a host and nothing a shell or a URL opener could
  // read as more than one argument.
  static bool IsAllowed(const std::string& address);
};

}  // namespace game
