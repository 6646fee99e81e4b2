/*
 * Loads the page addresses and checks each one on load, so a field that fails is logged and
 * emptied while the others stay usable.
 */
#include "game/util/LinkAddresses.h"

#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeInfo.h"

namespace game {

bool LinkAddresses::IsAllowed(const std::string& address) {
  constexpr const char* kScheme = "https://";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test; the size comparison refuses a bare scheme.
  if (address.rfind(kScheme, 0) != 0 || address.size() == std::char_traits<char>::length(kScheme)) return false;
  for (unsigned char c : address)
    if (c <= ' ' || c >= 0x7f || std::string_view("\"'`$;|&<>\\{}^").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

void LinkAddresses::OnLoad() {
  const std::string file = engine::Resources::ResourcePath(name);
  for (auto [field, value] : {std::pair{"store", &store}, {"privacyPolicy", &privacyPolicy}, {"facebook", &facebook}}) {
    if (IsAllowed(*value)) continue;
    engine::Log::Error(engine::LoadError::Format(file, "", std::string("LinkAddresses.") + field,
                                                 "expected a plain https address, got \"" + *value + "\""));
    // The pointer leads into the asset itself, so the bad text is gone for later readers;
    // Links::Open takes an empty address as its sign to open nothing.
    value->clear();
  }
}

LinkAddresses* LinkAddresses::Load() { return engine::Resources::LoadAsset<LinkAddresses>(kResourceName); }

// Reflection of this file's types; the folder's list calls it.
void RegisterLinkAddressesTypes() {
  engine::Register<LinkAddresses>("LinkAddresses", "Asset")
      .Field("store", &LinkAddresses::store)
      .Field("privacyPolicy", &LinkAddresses::privacyPolicy)
      .Field("facebook", &LinkAddresses::facebook);
}

}  // namespace game
