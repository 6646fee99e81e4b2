// The state of a run belongs to its runtime: the composition root adds it in its order,
// the runtime tears it down in reverse after the last object, and a runtime made after
// another starts clean whether or not the composition root set it up.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "app/lib/Composition.h"
#include "engine/async/TweenEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// The composition root's documented order, which is also each phase's order.
struct Slot {
  const char* name;
  std::function<int(const ServiceTable&)> index;
};
template <class T>
Slot At(const char* name) {
  return {name, [](const ServiceTable& t) { return t.IndexOf<T>(); }};
}
const std::vector<Slot>& DocumentedOrder() {
  static const std::vector<Slot> order = {
      At<ResourceCache>("resource cache"), At<PrefsStore>("prefs store"),   At<PhysicsWorld>("physics world"),
      At<TweenEngine>("tweens"),           At<AudioMixer>("audio mixer"),   At<InputState>("input"),
      At<RenderLook>("render look"),       At<ScreenRequests>("screen"),    At<GizmoRecording>("gizmos"),
      At<UiPass>("UI pass"),               At<VideoService>("video"),       At<PrefsSaver>("prefs saver"),
  };
  return order;
}

TEST(RunState, CompositionRootAddsTheServicesInTheDocumentedOrder) {
  Runtime rt;
  app::AddServices(rt);
  const auto& order = DocumentedOrder();
  ASSERT_EQ(rt.services().size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].index(rt.services()), static_cast<int>(i)) << order[i].name;
}

// Notes, as it is destroyed, its name and which documented services are still there.
struct Notes {
  std::string name;
  std::vector<std::string>* log = nullptr;
  ~Notes() {
    std::string alive;
    for (const Slot& s : DocumentedOrder())
      if (s.index(Runtime::Get().services()) >= 0) alive += std::string(alive.empty() ? "" : ",") + s.name;
    log->push_back(name + ":" + (alive.empty() ? "-" : alive));
  }
};
template <int N>
struct Witness final : Service {
  Notes notes;
};
template <int N>
Notes& AddWitness(Runtime& rt, const std::string& name, std::vector<std::string>& log) {
  Notes& n = rt.services().Add<Witness<N>>().notes;
  n.name = name;
  n.log = &log;
  return n;
}

// An object torn down with its runtime notes whether it still sees its run's look.
class LookReader : public Component {
  TILTRUN_COMPONENT(LookReader)
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnDestroy() override { log->push_back(RenderSettings::fogColor() == Color(1, 0, 0, 1) ? "object:red" : "object:other"); }
};

TEST(RunState, ServicesGoInReverseAfterTheLastObject) {
  std::vector<std::string> log;
  {
    Runtime rt;
    AddWitness<0>(rt, "first", log);
    app::AddServices(rt);
    AddWitness<1>(rt, "last", log);
    RenderSettings::setFogColor(Color(1, 0, 0, 1));
    GameObject::Create("Reader")->AddComponent<LookReader>()->log = &log;
  }
  std::string all;
  for (const Slot& s : DocumentedOrder()) all += std::string(all.empty() ? "" : ",") + s.name;
  // The last added goes first and sees every other one; the first goes last and sees none.
  EXPECT_EQ(log, (std::vector<std::string>{"object:red", "last:" + all, "first:-"}));
}

TEST(RunState, EachServiceGoesBeforeTheOnesAddedEarlier) {
  std::vector<std::string> log;
  {
    Runtime rt;
    AddWitness<0>(rt, "a", log);
    AddWitness<1>(rt, "b", log);
    rt.services().Add<ResourceCache>();
    AddWitness<2>(rt, "c", log);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"c:resource cache", "b:-", "a:-"}));
}

// What one run leaves must not show in the next: each case changes a piece of run state,
// checks the run sees its own change, then checks a later runtime does not.
struct Leak {
  const char* what;
  std::function<void()> change;
  std::function<bool()> changed;
};

TEST(RunState, ALaterRuntimeSeesNothingAnEarlierOneChanged) {
  const std::string prefs = testsupport::ScratchDir("runstate-prefs");
  PlayerPrefs::SetDirectory(prefs);
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  Handle<Object> asset, templateRoot;
  const Leak cases[] = {
      {"render look: fog", [] { RenderSettings::setFogColor(Color(1, 0, 0, 1)); },
       [] { return RenderSettings::fogColor() == Color(1, 0, 0, 1); }},
      {"render look: ambient and sky",
       [] {
         RenderSettings::setAmbientLight(Color(0, 0, 0, 1));
         RenderSettings::setSkyTopColor(Color(0, 1, 0, 1));
       },
       [] { return RenderSettings::ambientLight() == Color(0, 0, 0, 1) || RenderSettings::skyTopColor() == Color(0, 1, 0, 1); }},
      {"gizmos: recorded lines and colour",
       [] {
         Gizmos::setColor(Color(0, 0, 1, 1));
         Gizmos::DrawLine(Vec3(0), Vec3(1));
       },
       [] { return !Gizmos::lines().empty() || Gizmos::color() == Color(0, 0, 1, 1); }},
      {"gizmos: matrix", [] { Gizmos::setMatrix(glm::translate(Mat4(1.f), Vec3(3, 0, 0))); },
       [] { return Gizmos::matrix() != Mat4(1.f); }},
      {"screen: resolution request", [] { Screen::SetResolution(640, 480, true); },
       [] { return Screen::requestVersion() != 0 || Screen::requestedWidth() == 640 || Screen::fullScreen(); }},
      {"screen: pacing",
       [] {
         Screen::setTargetFrameRate(30);
         Screen::setVSyncCount(0);
       },
       [] { return Screen::targetFrameRate() == 30 || Screen::vSyncCount() == 0; }},
      {"prefs store: an unsaved key", [] { PlayerPrefs::SetInt("runStateKey", 7); },
       [] { return PlayerPrefs::HasKey("runStateKey") || PlayerPrefs::dirty(); }},
      {"resource cache: an asset", [&] { asset = Resources::LoadAsset("Level1", nullptr); },
       [&] { return asset && Resources::LoadAsset("Level1", nullptr) == asset.get(); }},
      {"resource cache: a template", [&] { templateRoot = Resources::LoadTemplate("Countdown", nullptr); },
       [&] { return templateRoot && Resources::LoadTemplate("Countdown", nullptr) == templateRoot.get(); }},
  };
  Platform::setEditor(true);  // gizmos record only in editor mode
  for (const bool composed : {false, true}) {
    for (const Leak& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (composed ? ", composed" : ", made on first use"));
      {
        Runtime first;
        if (composed) app::AddServices(first);
        c.change();
        EXPECT_TRUE(c.changed()) << "the run does not see its own change";
      }
      Runtime second;
      if (composed) app::AddServices(second);
      EXPECT_FALSE(c.changed()) << "the next run still sees it";
    }
  }
  Platform::setEditor(false);
  Resources::SetRoot("");
}

// The folders stay the program's: set with no runtime, read by every run after it.
TEST(RunState, FoldersStayTheProgramsAcrossRuns) {
  const std::string prefs = testsupport::ScratchDir("runstate-folder");
  const std::string assets = std::string(TILTRUN_SOURCE_DIR) + "/assets";
  PlayerPrefs::SetDirectory(prefs);
  Resources::SetRoot(assets);
  {
    Runtime first;
    PlayerPrefs::SetInt("kept", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  Runtime second;
  EXPECT_EQ(PlayerPrefs::directory(), prefs);
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 3);  // what was saved comes back through the file
  EXPECT_EQ(Resources::root(), assets);
  EXPECT_NE(Resources::LoadAsset("Level1", nullptr), nullptr);
  Resources::SetRoot("");
}

}  // namespace
