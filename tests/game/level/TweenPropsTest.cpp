// Props driven by tweens: the sway and the shuttle.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/Eixox.h"
#include "game/level/suave.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.01f;

// Offsets along the object's own x, sampled at the given times (seconds from the first frame).
template <class Prop>
std::vector<float> Trace(const std::vector<float>& times, float timeScale = 1.f) {
  Runtime rt;
  Time::setTimeScale(timeScale);
  auto* go = GameObject::Create("Prop");
  const Vec3 start(1.f, 2.f, 3.f);
  go->transform()->setPosition(start);
  go->transform()->setEulerAngles(Vec3(0.f, 90.f, 0.f));  // own x is the world's -z
  const Vec3 ownX = go->transform()->right();
  go->AddComponent<Prop>();
  std::vector<float> out;
  int frame = 0;
  for (float t : times) {
    while (frame * kFrame < t - 1e-6f) {
      rt.Frame(kFrame);
      ++frame;
    }
    const Vec3 d = go->transform()->position() - start;
    EXPECT_LT(glm::length(d - ownX * glm::dot(d, ownX)), 1e-4f) << "off its own x axis at " << t;
    out.push_back(glm::dot(d, ownX));
  }
  return out;
}

TEST(Eixox, WaitsThenShuttlesTwentyUnitsAndBack) {
  const auto x = Trace<game::Eixox>({0.19f, 0.30f, 0.40f, 0.50f, 0.60f, 0.80f});
  EXPECT_NEAR(x[0], 0.f, 1e-4f);   // still during the 0.2 s delay
  EXPECT_NEAR(x[1], 10.f, 0.5f);   // InOutExpo is half way at half time
  EXPECT_NEAR(x[2], 20.f, 0.05f);  // there 0.2 s after it set off
  EXPECT_NEAR(x[3], 10.f, 0.5f);   // on its way back
  EXPECT_NEAR(x[4], 0.f, 0.05f);
  EXPECT_NEAR(x[5], 20.f, 0.05f);  // and again, endlessly
}

TEST(suave, SwaysFiveHundredthsLinearlyOnceASecond) {
  const auto x = Trace<game::suave>({0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f});
  EXPECT_NEAR(x[0], 0.0125f, 0.002f);
  EXPECT_NEAR(x[1], 0.025f, 0.002f);
  EXPECT_NEAR(x[2], 0.05f, 0.002f);
  EXPECT_NEAR(x[3], 0.025f, 0.002f);
  EXPECT_NEAR(x[4], 0.f, 0.002f);
  EXPECT_NEAR(x[5], 0.05f, 0.002f);
}

TEST(suave, FollowsScaledTime) {
  const auto x = Trace<game::suave>({1.0f}, 0.5f);
  EXPECT_NEAR(x[0], 0.025f, 0.002f);
}

}  // namespace
