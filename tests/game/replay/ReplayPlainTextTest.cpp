// The plain-form reader is a shortcut only: on every text, good or damaged, reading with
// it gives what the general reader gives (the same run to the bit, or the same error
// naming the same field). A leading space sends a text past it to the general reader.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/core/Replay.h"
#include "game/core/ReplayPlainText.h"

namespace {

using engine::Value;
using game::Replay;

const std::string kGolden = std::string(TILTRUN_FIXTURES) + "/replay/golden.json";

Replay Golden() {
  Replay r;
  std::string error;
  EXPECT_TRUE(Replay::Load(kGolden, r, error)) << error;
  return r;
}

// Both readers on one text: the same verdict, and the same run or the same error.
void ExpectSameAsGeneral(const std::string& text) {
  Replay fast, general;
  std::string fastError, generalError;
  const bool a = Replay::Parse(text, "best.json", fast, fastError);
  const bool b = Replay::Parse(" " + text, "best.json", general, generalError);
  ASSERT_EQ(a, b) << (a ? generalError : fastError);
  if (a) {
    EXPECT_EQ(fast.ToText(), general.ToText());
    return;
  }
  // The space moved every byte of the text on by one.
  const std::string at = "at byte ";
  if (const size_t i = generalError.find(at); i != std::string::npos) {
    const size_t from = i + at.size(), to = generalError.find(')', from);
    generalError.replace(from, to - from, std::to_string(std::stoll(generalError.substr(from, to - from)) - 1));
  }
  EXPECT_EQ(fastError, generalError);
}

TEST(ReplayPlainText, ReadsWhatTheGameWritesAsTheGeneralReaderDoes) {
  Replay awkward = Golden();
  for (float f : {std::nextafter(0.3f, 1.f), -0.f, std::numeric_limits<float>::denorm_min(), 1.f / 3.f, 0.70710677f})
    awkward.input.push_back({f, -0.5f, 3});
  awkward.gates.back().step = static_cast<long long>(awkward.input.size());
  awkward.ghost.push_back({std::numeric_limits<float>::max(), -1e-30f, 123456.79f});
  awkward.seed = 0xffffffffu;
  awkward.fixedStep = 1.0 / 60.0;
  Replay empty = Golden();
  empty.ghost.clear();
  Replay retried = Golden();
  retried.retries = {{1, 250.5f}, {static_cast<long long>(retried.input.size()) - 1, std::nextafter(0.3f, 1.f)}};
  for (const Replay& r : {Golden(), awkward, empty, retried}) {
    for (const std::string& text : {r.ToText(), r.ToJson().dump() + "\n"}) {  // now, and as earlier versions wrote
      SCOPED_TRACE(text.substr(0, 80));
      Replay plain;
      ASSERT_TRUE(game::ReadPlainReplay(text, plain)) << "the game's own form takes the short way";
      EXPECT_EQ(plain.ToText(), r.ToText());
      ExpectSameAsGeneral(text);
    }
  }
}

TEST(ReplayPlainText, EveryDamagedTextGetsTheGeneralReadersVerdict) {
  const Value golden = Golden().ToJson();
  auto with = [&](const std::function<void(Value&)>& change) {
    Value v = golden;
    change(v);
    return v.dump();
  };
  const std::string plain = golden.dump();
  auto swap = [&](const std::string& from, const std::string& to) {
    std::string t = plain;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  const std::string texts[] = {
      with([](Value& v) { v["version"] = 2; }),
      with([](Value& v) { v["seed"] = 4294967296ll; }),
      with([](Value& v) { v["seed"] = -1; }),
      with([](Value& v) { v["fixedStep"] = 0; }),
      with([](Value& v) { v["fixedStep"] = 2; }),
      with([](Value& v) { v["level"] = ""; }),
      with([](Value& v) { v["input"][0][1] = 3; }),
      with([](Value& v) { v["input"][0][1] = 1e39; }),  // a double no float holds
      with([](Value& v) { v["input"][1] = Value::array({1, 0}); }),
      with([](Value& v) { v["input"][2][0] = 0; }),
      with([](Value& v) { v["input"][0][3] = 1001; }),
      with([](Value& v) { v["steps"] = 6; }),
      with([](Value& v) { v["steps"] = 9; }),
      with([](Value& v) { v["steps"] = 60000000000ll; }),
      with([](Value& v) { v["input"][0][0] = 60000000000ll; }),
      with([](Value& v) {  // adds up, but no memory holds it: refused before it is read
        v["steps"] = 60000000000ll;
        v["input"][0][0] = 60000000000ll - 4;
        v["gates"][1]["step"] = 60000000000ll;
      }),
      with([](Value& v) { v["gates"] = Value::array(); }),
      with([](Value& v) { v["gates"][0]["step"] = 8; }),
      with([](Value& v) { v["gates"][1]["level"] = "Level3"; }),
      with([](Value& v) { v["gates"][0]["clock"] = "soon"; }),
      with([](Value& v) { v["ghost"]["every"] = 0; }),
      with([](Value& v) { v["ghost"]["points"][1] = Value::array({1, 2}); }),
      with([](Value& v) { v["ghost"]["points"][0][0] = nullptr; }),
      with([](Value& v) { v["format"] = "other"; }),
      with([](Value& v) { v["extra"] = 1; }),
      with([](Value& v) { v["scene"] = "f\u00e9"; }),  // UTF-8: the general reader's
      swap("\"seed\":12345", "\"seed\":012345"),
      swap("\"seed\":12345", "\"seed\":12345.0"),
      swap("\"seed\":12345", "\"seed\":1.2345e4"),
      swap("\"spent\":10.25", "\"spent\":10."),
      swap("\"spent\":10.25", "\"spent\":.25"),
      swap("\"spent\":10.25", "\"spent\":+10.25"),
      swap("\"spent\":10.25", "\"spent\":1e"),
      swap("\"spent\":10.25", "\"spent\":0x10"),
      swap("\"spent\":10.25", "\"spent\":\"-0\""),
      swap("\"fixedStep\":0.02", "\"fixedStep\":\"-0\""),
      swap("\"level\":\"Level2\"", "\"level\":\"Level\\u0032\""),  // an escape, the same name
      plain + "x",
      plain.substr(0, plain.size() - 1),
      plain + " \t\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExpectSameAsGeneral(text);
  }
}

}  // namespace
