#include "game/util/Links.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"

namespace game {

void Links::Avaliar() { Open("store", &LinkAddresses::store); }
void Links::Politicas() { Open("privacyPolicy", &LinkAddresses::privacyPolicy); }
void Links::facebook() { Open("facebook", &LinkAddresses::facebook); }

void Links::Open(const char* field, std::string LinkAddresses::*address) {
  const LinkAddresses* links = LinkAddresses::Load();
  if (!links) return;
  const std::string& url = links->*address;
  if (url.empty()) {
    engine::Log::Error(std::string("Links: no page address for \"") + field + "\" in the resource \"" + LinkAddresses::kResourceName + "\"",
                       this);
    return;
  }
  // The platform hands the address to the browser as one argument, never to a shell,
  // and refuses anything but https itself too.
  engine::Platform::OpenURL(url);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterLinksTypes() {
  engine::Register<Links>("Links", "Component")
      .Command("Avaliar", &Links::Avaliar)
      .Command("Politicas", &Links::Politicas)
      .Command("facebook", &Links::facebook);
}

}  // namespace game
