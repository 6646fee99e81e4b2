/*
 * Supplies what RunApp assembles a run from: the registered types, the services inside a Runtime
 * and the list of module factories. RunApp registers the types first, makes one module per entry
 * of Modules() so that their options can join the command line, and calls AddServices only once
 * parsing has succeeded. Modules start after that, with the services already in place.
 */
#include "app/lib/Composition.h"

#include <mutex>

#include "app/lib/GameModule.h"
#include "engine/async/TweenEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/DataModules.h"
#include "engine/data/DataTypes.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformModules.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreTypes.h"
#include "game/fx/FxTypes.h"
#include "game/level/LevelTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/runner/RunnerModule.h"
#include "game/runner/RunnerTypes.h"
#include "game/ui/UiTypes.h"
#include "game/util/UtilTypes.h"

namespace app {

void RegisterAllTypes() {
  static std::once_flag once;
  // Later calls return without registering again, and a caller arriving during the first one waits
  // for it to end.
  std::call_once(once, [] {
    // Engine, bottom layer first (bases may also come later: links resolve lazily).
    engine::RegisterAllDataTypes();
    engine::RegisterAllPhysicsTypes();
    engine::RegisterAllAudioTypes();
    engine::RegisterAllRenderTypes();
    engine::RegisterAllUiTypes();
    // The game.
    game::RegisterAllUtilTypes();
    game::RegisterAllCoreTypes();
    game::RegisterAllPlayerTypes();
    game::RegisterAllLevelTypes();
    game::RegisterAllUiTypes();
    game::RegisterAllFxTypes();
    game::RegisterAllRunnerTypes();
  });
}

void AddServices(engine::Runtime& runtime) {
  auto& services = runtime.services();
  services.Add<engine::ResourceCache>();
  services.Add<engine::PrefsStore>();
  services.Add<engine::PhysicsWorld>();
  services.Add<engine::TweenEngine>();
  services.Add<engine::AudioMixer>();
  services.Add<engine::InputState>();
  services.Add<engine::RenderLook>();
  services.Add<engine::ScreenRequests>();
  services.Add<engine::GizmoRecording>();
  // Shares the Render phase with the video service, so it has to be added first: the 2D layer must
  // be filled before the frame is drawn and swapped.
  services.Add<engine::UiPass>();
  services.Add<engine::VideoService>();
  services.Add<engine::PrefsSaver>();
}

const std::vector<ModuleEntry>& Modules() {
  // Built on the first call and kept, so the returned reference stays valid. Entries hold
  // factories, so each run makes its own modules. RunApp stops at the first module that sets
  // exitNow: when "prefs" does, "video" and the later ones never start.
  static const std::vector<ModuleEntry> list = {
      {"data", engine::MakeDataModule},        // assets folder, scene files, resources
      {"prefs", engine::MakePrefsModule},      // preferences store; --print-prefs ends here
      {"call", engine::MakeCallModule},        // --call FRAME:OBJECT:COMMAND
      {"ui", engine::MakeUiModule},            // the UI pass
      {"video", engine::MakeVideoModule},      // window, renderer, --screenshot
      {"audio", engine::MakeAudioDeviceModule},  // sound device (none when headless)
      {"input", engine::MakeInputDevicesModule},  // device events, --input timelines
      {"game", game::MakeGameModule},          // --level, --autoplay, saved progress
      {"runner", game::MakeRunnerModule},      // --autoplay in the runner's level
  };
  return list;
}

}  // namespace app
