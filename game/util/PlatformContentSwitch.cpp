/*
 * Decides in Awake whether the target is active, by testing a bit set of platforms and the kind of
 * build.
 */
#include "game/util/PlatformContentSwitch.h"

#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "game/util/Annotate.h"
#include "game/util/EnumerationExtensions.h"

namespace game {

using engine::Platform;
using Platforms = PlatformContentSwitch::Platforms;

bool PlatformContentSwitch::IsListed(Platforms platforms) {
  using E = EnumerationExtensions;
  // The first matching kind of platform decides and the later tests are not reached. A value of 4,
  // Mobile alone, therefore hides the target in the editor.
  if (Platform::isEditor()) return E::Has(platforms, Platforms::Editor) || E::Has(platforms, Platforms::PC);
  if (Platform::isConsole()) return E::Has(platforms, Platforms::Console);
  if (Platform::isMobile()) return E::Has(platforms, Platforms::Mobile);
  return E::Has(platforms, Platforms::PC);
}

bool PlatformContentSwitch::Shows(Platforms platforms, bool debugBuildOnly) {
  return IsListed(platforms) && (!debugBuildOnly || Platform::isDevelopmentBuild());
}

void PlatformContentSwitch::Awake() {
  // Sets the state both ways, so a target saved inactive is switched on where it should show; an
  // unset target is skipped.
  if (target) target->SetActive(Shows(platforms, debugBuildOnly));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPlatformContentSwitchTypes() {
  // These numbers repeat the enum's bits and must change with them; PC and Mobile together are 6.
  engine::RegisterEnum<Platforms>("Platforms", {{"Editor", 1}, {"PC", 2}, {"Mobile", 4}, {"Console", 8}});
  engine::Register<PlatformContentSwitch>("PlatformContentSwitch", "Component")
      .Field("platforms", &PlatformContentSwitch::platforms, EnumFlagsAttribute())
      .Field("debugBuildOnly", &PlatformContentSwitch::debugBuildOnly)
      .Field("target", &PlatformContentSwitch::target);
}

}  // namespace game
