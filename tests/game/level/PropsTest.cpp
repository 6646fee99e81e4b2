// Moving and animated props run through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/AxisRotator.h"
#include "game/level/CalcularPosicaoRelativa.h"
#include "game/level/Contador.h"
#include "game/level/DestroyThisObject.h"
#include "game/level/GirarBase.h"
#include "game/level/sobedesce.h"
#include "game/level/vibrador.h"

using namespace engine;

namespace {

// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
  // dropped. The clamp to 1 matters because rounding can push the product of two equal rotations
  // slightly above 1, where acos returns NaN and the comparison in the tests would fail.
  const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.f * std::acos(d));
}

// Rounding to the nearest whole frame keeps float error from losing one: 1 s at 1/60 s gives 60
// frames even if the division lands just below 60. The simulated time equals the requested time
// only when the frame length divides it evenly.
void RunFor(Runtime& rt, float seconds, float frame) {
  const int frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i) rt.Frame(frame);
}

struct SpinCase {
  const char* name;
  bool axisRotator;  // else GirarBase
  float rate;        // Velocidade, or the y of Axis
  // Multiplies the rate in the AxisRotator cases, so 30 with a smooth of 2 turns 60 degrees in a
  // second. The GirarBase cases do not read it.
  float smooth;
  float frame;
  float expectedDegrees;  // about the object's own up after one second
};

class Spinners : public ::testing::TestWithParam<SpinCase> {};

// Each rate is run for one second at the case's own frame length. The same 90 degrees is expected
// from 60 short frames and from 10 long ones, so a turn applied per frame instead of per second
// would fail.
TEST_P(Spinners, TurnAboutOwnUpByRateTimesTime) {
  const SpinCase& c = GetParam();
  Runtime rt;
  auto* go = GameObject::Create("Spinner");
  // Tilted, so "own up" differs from the world's.
  const Quat start = EulerToQuat(Vec3(0.f, 0.f, 90.f));
  go->transform()->setRotation(start);
  if (c.axisRotator) {
    auto* r = go->AddComponent<game::AxisRotator>();
    r->Axis = Vec3(0.f, c.rate, 0.f);
    r->smooth = c.smooth;
  } else {
    go->AddComponent<game::GirarBase>()->Velocidade = c.rate;
  }
  RunFor(rt, 1.f, c.frame);
  // The turn is multiplied on the right, which applies it in the object's own frame. On the left
  // it would be a turn about the world's up, a different result for this start pose, whose own up
  // lies along the world's x axis.
  const Quat expected = start * glm::angleAxis(glm::radians(c.expectedDegrees), Vectors::up);
  EXPECT_LT(AngleBetween(go->transform()->rotation(), expected), 0.05f);
  // The own up axis itself never moves.
  EXPECT_LT(glm::length(go->transform()->up() - start * Vectors::up), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, Spinners,
                         ::testing::Values(SpinCase{"GirarBase60fps", false, 90.f, 1.f, 1.f / 60.f, 90.f},
                                           SpinCase{"GirarBase10fps", false, 90.f, 1.f, 0.1f, 90.f},
                                           SpinCase{"GirarBaseStill", false, 0.f, 1.f, 0.02f, 0.f},
                                           SpinCase{"AxisRotatorSmooth2", true, 30.f, 2.f, 1.f / 60.f, 60.f},
                                           SpinCase{"AxisRotatorSmooth2At20fps", true, 30.f, 2.f, 0.05f, 60.f},
                                           SpinCase{"AxisRotatorBackwards", true, -45.f, 1.f, 0.02f, -45.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpinnerProps, AxisRotatorUsesAllThreeAxes) {
  Runtime rt;
  auto* go = GameObject::Create("Spinner");
  auto* r = go->AddComponent<game::AxisRotator>();
  // Only x is set, so the expected angle is 10 degrees a second × 0.5 × 2 s = 10 degrees about x.
  r->Axis = Vec3(10.f, 0.f, 0.f);
  r->smooth = 0.5f;
  RunFor(rt, 2.f, 0.02f);
  EXPECT_NEAR(go->transform()->eulerAngles().x, 10.f, 0.05f);
}

TEST(SpinnerProps, StopWithTimeScaleZero) {
  Runtime rt;
  auto* go = GameObject::Create("Spinner");
  go->AddComponent<game::GirarBase>()->Velocidade = 90.f;
  // Frames still run, fifty of them, but with scaled time standing still the 90 degrees a second
  // must add up to nothing.
  Time::setTimeScale(0.f);
  RunFor(rt, 1.f, 0.02f);
  EXPECT_LT(AngleBetween(go->transform()->rotation(), QuatIdentity()), 1e-3f);
}

TEST(Registry, PropsRegisterTheirSettingsWithDefaults) {
  struct Want {
    const char* type;
    const char* field;
    Value value;
  };
  const Want wants[] = {{"GirarBase", "Velocidade", 0.0},          {"AxisRotator", "Axis", Value::array({0.0, 0.0, 0.0})},
                        {"AxisRotator", "smooth", 1.0},            {"Enemy", "startSpeed", 10.0},
                        {"Enemy", "startHealth", 100.0},           {"MoveBullet", "speed", 0},
                        {"Antigravidade", "Força", 450.0},         {"Antigravidade", "TagPlayer", "Player"},
                        {"Antigravidade", "UsarDeltaTime", true},  {"Antigravidade", "DesativarGravidade", false},
                        {"perdeponto", "tagGround", "Kill"},       {"perdeponto", "extraTime", 30.0},
                        {"Detector", "TagAtivar", ""},             {"DetectaJogador", "TagsParaAtivar", Value::array()}};
  for (const auto& w : wants) {
    SCOPED_TRACE(std::string(w.type) + "." + w.field);
    // The ASSERT checks end the whole test at the first missing type or field, because the lines
    // after them dereference the pointer. The scoped trace names the pair that failed.
    const TypeInfo* t = TypeRegistry::Find(w.type);
    ASSERT_NE(t, nullptr);
    const FieldInfo* f = t->FindField(w.field);
    ASSERT_NE(f, nullptr);
    // The default is read from a newly created instance through the field's own write function, so
    // this checks both the initial value of the member and the way it is turned into a Value.
    auto made = t->create();
    EXPECT_EQ(f->write(*made), w.value);
  }
  for (const char* cmd : {"DestroyThisObject.start", "tiro.shootBullet", "Enemy.TakeDamage", "Enemy.Slow",
                          "perdeponto.perdetempo", "DetectaJogador.Reset", "Antigravidade.Reset"}) {
    const std::string s = cmd;
    // Splits at the dot, so "tiro.shootBullet" looks up the type "tiro" and then its command
    // "shootBullet". The commands are only looked up here, not run.
    const auto dot = s.find('.');
    const TypeInfo* t = TypeRegistry::Find(s.substr(0, dot));
    ASSERT_NE(t, nullptr) << s;
    EXPECT_NE(t->FindCommand(s.substr(dot + 1)), nullptr) << s;
  }
}

TEST(DestroyThisObject, StartCommandRemovesItsObjectAtEndOfFrame) {
  Runtime rt;
  auto* go = GameObject::Create("Prop");
  auto* d = go->AddComponent<game::DestroyThisObject>();
  // The handle can be tested after the object is destroyed, which the raw pointer go cannot.
  Handle<GameObject> h(go);
  rt.Frame(0.02);
  // Goes through the registered command with an empty argument instead of calling the method
  // directly, so the binding is tested along with the removal.
  TypeRegistry::Of<game::DestroyThisObject>()->FindCommand("start")->invoke(*d, Value());
  EXPECT_TRUE(h);  // still there until the frame ends
  rt.Frame(0.02);
  EXPECT_FALSE(h);
}

TEST(Contador, FirstCopySurvivesLoadsAndLaterCopiesRemoveThemselves) {
  Runtime rt;
  rt.RegisterSceneBuilder("Hud", [] { GameObject::Create("Counter")->AddComponent<game::Contador>(); });
  rt.SetBuildList({"Hud"});
  rt.LoadNow("Hud");
  rt.Frame(0.02);
  auto first = FindObjectsOfType<game::Contador>();
  ASSERT_EQ(first.size(), 1u);
  // Kept across the reloads so that the survivor can be compared by identity. A count of one alone
  // would also pass if each new copy replaced the old one.
  Handle<game::Contador> original(first[0]);
  for (int reload = 0; reload < 3; ++reload) {
    SceneManager::LoadScene("Hud");
    // Two frames run after each load request before counting, which leaves room for the scene to
    // be built and for the extra copy to be removed.
    rt.Frame(0.02);
    rt.Frame(0.02);
    auto now = FindObjectsOfType<game::Contador>();
    ASSERT_EQ(now.size(), 1u) << "after reload " << reload;
    EXPECT_EQ(now[0], original.get());
  }
}

TEST(Contador, TwoInOneBuildKeepTheFirst) {
  Runtime rt;
  rt.RegisterSceneBuilder("Two", [] {
    GameObject::Create("A")->AddComponent<game::Contador>();
    GameObject::Create("B")->AddComponent<game::Contador>();
  });
  rt.SetBuildList({"Two"});
  rt.LoadNow("Two");
  rt.Frame(0.02);
  auto now = FindObjectsOfType<game::Contador>();
  ASSERT_EQ(now.size(), 1u);
  // Both counters are made in the same build, so the name is what shows that the one created first
  // stayed.
  EXPECT_EQ(now[0]->gameObject()->name, "A");
}

TEST(CalcularPosicaoRelativa, ScalesFromThe800By480Layout) {
  struct Case {
    int w, h;
    float in;
    float width, height;
  };
  // Every size here has the 5:3 shape of the 800 by 480 layout, so width and height share one
  // factor: 2 at 1600 × 960, where 400 becomes 800, and 0.5 at 400 × 240, where 800 becomes 400.
  const Case cases[] = {{1600, 960, 400.f, 800.f, 800.f}, {1600, 960, 240.f, 480.f, 480.f}, {800, 480, 123.f, 123.f, 123.f},
                        {400, 240, 800.f, 400.f, 400.f},  {1600, 960, 0.f, 0.f, 0.f}};
  for (const auto& c : cases) {
    // The screen size is shared state that both conversions depend on, so it has to be set before
    // each pair of calls.
    Platform::setScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(game::CalcularPosicaoRelativa::Width(c.in), c.width) << c.w << " " << c.in;
    EXPECT_FLOAT_EQ(game::CalcularPosicaoRelativa::Height(c.in), c.height) << c.h << " " << c.in;
  }
  Platform::setScreenSize(1600, 960);
  EXPECT_EQ(game::CalcularPosicaoRelativa::AutoRect({400.f, 240.f, 80.f, 48.f}),
            (game::CalcularPosicaoRelativa::Rect{800.f, 480.f, 160.f, 96.f}));
}

TEST(sobedesce, LaunchedOnceThenPinnedToATiltWhileSinkingBelowItsLowest) {
  Runtime rt;
  auto* go = GameObject::Create("Lift");
  go->transform()->setPosition(Vec3(0.f, 5.f, 0.f));
  go->transform()->setEulerAngles(Vec3(0.f, 30.f, 0.f));
  auto* body = go->AddComponent<Rigidbody>();
  go->AddComponent<SphereCollider>();
  auto* s = go->AddComponent<game::sobedesce>();
  // This first frame both records the starting height of 5 and launches the body, at about 8 - 0.2
  // = 7.8 units a second upwards.
  rt.Frame(0.02);
  // One step of 400 (continuous force, mass 1), minus one step of gravity.
  EXPECT_NEAR(body->velocity().y, 400.f * 0.02f - 9.81f * 0.02f, 0.05f);
  EXPECT_FLOAT_EQ(s->posicaoY, 5.f);
  // Rising: nothing changes, the remembered height stays.
  for (int i = 0; i < 20; ++i) rt.Frame(0.02);
  EXPECT_GT(go->transform()->position().y, 5.f);
  EXPECT_FLOAT_EQ(s->posicaoY, 5.f);
  // The 30 degree yaw is intact while the body is above its start, which makes the later pinning
  // to (1, 0, 0) visible as a change.
  EXPECT_NEAR(go->transform()->eulerAngles().y, 30.f, 0.01f);
  // Back below the start: pinned to the tilt, and the low mark follows it down.
  while (go->transform()->position().y > 4.f) rt.Frame(0.02);
  rt.Frame(0.02);
  EXPECT_LT(glm::length(go->transform()->eulerAngles() - Vec3(1.f, 0.f, 0.f)), 0.01f);
  EXPECT_FLOAT_EQ(s->posicaoY, go->transform()->position().y);
}

struct Show {
  // The source gets only a raw pointer to this clip, so the Show has to be kept for as long as
  // frames play it. Returning the Show from MakeShow moves the ownership without moving the clip.
  std::unique_ptr<AudioClip> clip;
  AudioSource* source;
  Light* light;
  game::vibrador* v;
  std::vector<GameObject*> cubes;
};

// A looping tone centred on spectrum bin 7, so bin 7 reads half its amplitude.
Show MakeShow(int cubeCount) {
  Show s;
  SoundSynth synth(44100);
  // The 1024 bins cover 0 to 22050 Hz, about 21.5 Hz each, which puts bin 7 near 150.7 Hz.
  const float bin7 = 7.f * 44100.f / (2.f * 1024.f);
  s.clip = synth.MakeClip("tone", synth.Tone(SoundSynth::Wave::Sine, bin7, 2.f, 0.5f));
  auto* music = GameObject::Create("Music");
  s.source = music->AddComponent<AudioSource>();
  s.source->clip = s.clip.get();
  s.source->loop = true;
  s.source->Play();
  s.light = GameObject::Create("Lamp")->AddComponent<Light>();
  s.v = music->AddComponent<game::vibrador>();
  s.v->audio = s.source;
  s.v->pointLight = s.light;
  s.v->channel = 3;  // reset to 0 on the first frame
  for (int i = 0; i < cubeCount; ++i) {
    auto* c = GameObject::Create("Bar" + std::to_string(i));
    // The x and z scales differ from each other and from 1, so a test can tell that only y is
    // driven.
    c->transform()->setLocalScale(Vec3(0.5f, 1.f, 0.25f));
    s.cubes.push_back(c);
    s.v->cubes.emplace_back(c);
  }
  return s;
}

TEST(vibrador, CubesFollowTheirBinsAndTheLightEndsOnTheLastCube) {
  Runtime rt;
  Show s = MakeShow(8);
  for (int i = 0; i < 10; ++i) rt.Frame(1.f / 60.f);
  EXPECT_EQ(s.v->channel, 0);
  const auto& bins = s.v->_samples;
  ASSERT_EQ(bins.size(), 1024u);
  EXPECT_NEAR(bins[7], 0.25f, 0.03f);  // the real spectrum was read
  for (int i = 0; i < 8; ++i) {
    const Vec3 scale = s.cubes[i]->transform()->localScale();
    // With bin 7 near 0.25, the last cube grows to about 22.5 and the lamp reaches about 25.
    EXPECT_FLOAT_EQ(scale.y, 90.f * bins[i]) << i;
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.z, 0.25f);
  }
  EXPECT_FLOAT_EQ(s.light->intensity, 100.f * bins[7]);
  EXPECT_GT(s.cubes[7]->transform()->localScale().y, 10.f * s.cubes[3]->transform()->localScale().y);
}

TEST(vibrador, LightShowsTheLastCubesBinNotTheLoudest) {
  Runtime rt;
  Show s = MakeShow(4);  // bin 7 is loud but no cube reads it
  for (int i = 0; i < 10; ++i) rt.Frame(1.f / 60.f);
  EXPECT_FLOAT_EQ(s.light->intensity, 100.f * s.v->_samples[3]);
  // A lamp that followed the loudest bin would read about 25, twice this limit, so the check
  // separates the two behaviours even though bin 3 is not exactly silent.
  EXPECT_LT(s.light->intensity, 100.f * s.v->_samples[7] / 2.f);
}

TEST(vibrador, TooManyCubesIsReportedAndTheRestStayStill) {
  Runtime rt;
  LogCapture log;
  Show s = MakeShow(1030);
  for (int i = 0; i < 3; ++i) rt.Frame(1.f / 60.f);
  // There are 1024 bins for 1030 cubes. Cube 1023 is the last with a bin of its own, and cubes
  // 1024 to 1029 keep the y scale of 1 that MakeShow gave them.
  EXPECT_TRUE(log.Contains("1030 cubes", LogLevel::Error));
  EXPECT_FLOAT_EQ(s.cubes[1029]->transform()->localScale().y, 1.f);
  EXPECT_FLOAT_EQ(s.cubes[1023]->transform()->localScale().y, 90.f * s.v->_samples[1023]);
}

}  // namespace
