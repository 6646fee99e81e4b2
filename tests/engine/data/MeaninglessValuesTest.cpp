// Transforms that load but cannot work (a zero or huge scale, a position far outside the
// world) are refused with the loader's line; a mirroring negative scale only warns.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/LoadError.h"
#include "engine/data/TreeLoader.h"

using namespace engine;

namespace {

// Builds a scene in a Runtime of its own and returns the refusal's text, or an empty string when
// it loads. The argument is pasted into the "objects" array, so it may hold several objects
// separated by commas.
std::string BuildObject(const std::string& object) {
  Runtime rt;
  rt.BeginBuild();
  std::string error;
  try {
    TreeLoader loader("scenes/Odd.json");
    loader.BuildScene(Value::parse(R"({"objects": [)" + object + "]}"));
    // BuildScene and Finish share one try block, so a refusal from either step becomes the
    // returned text.
    loader.Finish();
  } catch (const LoadError& e) {
    error = e.what();
  }
  // Runs after a refusal too, because the LoadError is caught above, so BeginBuild is always
  // matched when a LoadError ends the load. Any other exception passes through to the test.
  rt.EndBuild();
  return error;
}

// Takes only the transform and wraps it in an object named "Crate", the name that the expected
// messages quote.
std::string Build(const std::string& transform) {
  Runtime rt;
  rt.BeginBuild();
  std::string error;
  try {
    TreeLoader loader("scenes/Odd.json");
    loader.BuildScene(Value::parse(R"({"objects": [{"name": "Crate", "transform": )" + transform + "}]}"));
    loader.Finish();
  } catch (const LoadError& e) {
    error = e.what();
  }
  rt.EndBuild();
  return error;
}

TEST(MeaninglessValues, TransformsThatCannotWorkAreRefused) {
  // The accepted cases sit close to the limits: 999999 is just inside the world's 1e+06 and 10000
  // is the largest scale allowed, while 1e-9 falls below the smallest, 0.0001.
  const struct {
    const char* transform;
    const char* error;  // "" loads
  } cases[] = {
      {R"({"scale": [0, 1, 1]})", "scenes/Odd.json: object \"Crate\", field \"transform.scale\": scale 0 cannot be drawn or collide: use 0.0001 to 10000 (negative mirrors)"},
      {R"({"scale": [1, 1e30, 1]})", "field \"transform.scale\": scale 1e+30 cannot be drawn"},
      {R"({"scale": [1, 1, 1e-9]})", "field \"transform.scale\": scale 1e-09 cannot be drawn"},
      {R"({"position": [1e30, 0, 0]})", "field \"transform.position\": coordinate 1e+30 is outside the world (-1e+06 to 1e+06)"},
      {R"({"position": [0, -2e6, 0]})", "coordinate -2e+06 is outside the world"},
      {R"({"position": [999999, -5, 3], "scale": [0.5, 2, 10000]})", ""},
      {R"({"scale": [-1, 1, 1]})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transform);
    const std::string error = Build(c.transform);
    // Cases that load need an exact comparison. Searching for an empty text succeeds in any
    // string, so the other branch would let an unexpected refusal pass.
    if (*c.error == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // Opened after the loop, which has already built the same mirrored scale, so the warning found
  // here comes from the one build below.
  LogCapture log;
  EXPECT_EQ(Build(R"({"scale": [-1, 1, 1]})"), "");
  EXPECT_TRUE(log.Contains("scenes/Odd.json: object \"Crate\", field \"transform.scale\": a negative scale mirrors the object", LogLevel::Warning));
}

TEST(MeaninglessValues, MassAndRadiusMustBePositive) {
  // The lower bound is exclusive and the upper one differs by field: a mass of 0 is refused and
  // 0.25 loads, while 1e30 lies above the limit of 1e+06.
  const struct {
    const char* component;
    const char* error;  // "" loads
  } cases[] = {
      {R"({"type": "Rigidbody", "fields": {"mass": 0}})", "object \"Ball\", field \"Rigidbody.mass\": expected a number from 0 (not included) to 1e+06, got 0"},
      {R"({"type": "Rigidbody", "fields": {"mass": -2}})", "field \"Rigidbody.mass\": expected a number from 0 (not included) to 1e+06, got -2"},
      {R"({"type": "Rigidbody", "fields": {"mass": 1e30}})", "got 1e+30"},
      {R"({"type": "SphereCollider", "fields": {"radius": 0}})", "field \"SphereCollider.radius\": expected a number from 0 (not included) to 10000, got 0"},
      {R"({"type": "CapsuleCollider", "fields": {"radius": -0.5}})", "field \"CapsuleCollider.radius\": expected a number from 0 (not included)"},
      {R"({"type": "Rigidbody", "fields": {"mass": 0.25}})", ""},
      {R"({"type": "SphereCollider", "fields": {"radius": 0.5}})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string error = BuildObject(std::string(R"({"name": "Ball", "components": [)") + c.component + "]}");
    if (*c.error == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// A reference by path must name one object: two of one name along it are refused.
TEST(MeaninglessValues, APathThatNamesTwoObjectsIsRefused) {
  // REF is a placeholder that each case replaces with its own path.
  const std::string mover = R"({"name": "Ball", "components": [{"type": "Mover", "fields": {"buddy": {"$ref": "REF"}}}]})";
  // What counts is how many objects the whole path reaches. Two "Level" objects with a "Door" each
  // give 2 and are refused; two "Level" objects with a single "Door" between them give 1 and load.
  const struct {
    const char* ref;
    const char* others;
    const char* error;  // "" loads
  } cases[] = {
      {"Door", R"({"name": "Door"}, {"name": "Door"})", "object \"Ball\", field \"Mover.buddy\": \"Door\" names 2 objects in this file: give them different names"},
      {"Level/Door", R"({"name": "Level", "children": [{"name": "Door"}, {"name": "Door"}]})", "\"Level/Door\" names 2 objects"},
      {"Level/Door", R"({"name": "Level", "children": [{"name": "Door"}]}, {"name": "Level", "children": [{"name": "Door"}]})", "\"Level/Door\" names 2 objects"},
      {"Level/Door", R"({"name": "Level", "children": [{"name": "Door"}]}, {"name": "Level"})", ""},
      {"Door", R"({"name": "Door"}, {"name": "Gate"})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.others);
    std::string object = mover;
    object.replace(object.find("REF"), 3, c.ref);
    // Ball comes first, so its reference points at objects that stand later in the file and can be
    // resolved only once those are known.
    const std::string error = BuildObject(object + ", " + c.others);
    if (*c.error == 0)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
