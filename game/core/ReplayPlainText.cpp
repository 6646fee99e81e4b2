/*
 * Reads the text in one forward pass: a cursor moves over it, and small readers each consume one
 * literal key, string or number. ReadPlainReplay chains them with ||, so they run strictly left to
 * right and the first mismatch ends the read. Values gather in a local Replay, which is moved to
 * the caller only once the whole text has matched and the step counts agree.
 */
#include "game/core/ReplayPlainText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace game {

namespace {

// A strict reader of the one layout: literal keys in order, JSON's number grammar, plain
// strings. Every "false" means "not the plain form", never "broken".
struct Plain {
  // The next unread character; it never passes `end`. Both point into the caller's text, which
  // must outlive this reader.
  const char* p;
  const char* end;

  // Moves the cursor only on a full match, so a failed Lit can serve as a probe: for "]" on an
  // empty list, or for "," before another item.
  bool Lit(const char* s) {
    const size_t n = std::strlen(s);
    if (static_cast<size_t>(end - p) < n || std::memcmp(p, s, n) != 0) return false;
    p += n;
    return true;
  }
  // Unlike Lit, a failure here may leave the cursor inside the string, so the caller has to give
  // up rather than try something else.
  bool Str(std::string& out) {
    if (p == end || *p != '"') return false;
    const char* b = ++p;
    while (p < end && *p != '"') {
      const auto c = static_cast<unsigned char>(*p);
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;  // escapes and UTF-8: the general reader
      ++p;
    }
    if (p == end) return false;
    out.assign(b, p);
    ++p;
    return true;
  }
  static bool Digit(const char* q, const char* e) { return q < e && *q >= '0' && *q <= '9'; }
  // One JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Token(const char*& b, bool& integer) {
    b = p;
    const char* q = p;
    if (q < end && *q == '-') ++q;
    if (!Digit(q, end)) return false;
    // A leading 0 stands alone: in 012 the token ends after the 0, and the literal expected next
    // then fails on the 1.
    if (*q == '0')
      ++q;
    else
      while (Digit(q, end)) ++q;
    // Judged by form, not value: 1.0 and 1e3 are not integers here.
    integer = true;
    if (q < end && *q == '.') {
      integer = false;
      if (!Digit(++q, end)) return false;
      while (Digit(q, end)) ++q;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
      integer = false;
      ++q;
      if (q < end && (*q == '+' || *q == '-')) ++q;
      if (!Digit(q, end)) return false;
      while (Digit(q, end)) ++q;
    }
    p = q;
    return true;
  }
  bool Double(double& d) {
    const char* b = nullptr;
    bool integer = false;
    if (!Token(b, integer)) return false;
#if defined(__cpp_lib_to_chars)
    return std::from_chars(b, p, d).ec == std::errc() && std::isfinite(d);
#else
    // The browser's library reads no floats with from_chars; the token is checked, and
    // what follows it is no part of a number.
    d = std::strtod(b, nullptr);
    // A token too large for a double, such as 1e999, comes back from strtod as infinity and is
    // refused here.
    return std::isfinite(d);
#endif
  }
  // As the general reader takes a float: a number read as a double, or "-0".
  bool Float(float& f) {
    if (Lit("\"-0\"")) {
      f = -0.f;
      return true;
    }
    double d = 0;
    if (!Double(d)) return false;
    f = static_cast<float>(d);
    return true;
  }
  // A whole number, 0 or more, that fits.
  bool Count(long long& v) {
    const char* b = nullptr;
    bool integer = false;
    // The sign is tested first because Token would accept it; this refuses -0 as well.
    if (p == end || *p == '-' || !Token(b, integer) || !integer) return false;
    // Digits beyond the range of long long give an error code here, not a wrapped value.
    return std::from_chars(b, p, v).ec == std::errc();
  }
};

}  // namespace

bool ReadPlainReplay(const std::string& text, Replay& out) {
  Plain r{text.data(), text.data() + text.size()};
  Replay p;
  std::string format;
  if (!r.Lit("{\"contentHash\":") || !r.Str(p.contentHash) || !r.Lit(",\"fixedStep\":") || !r.Double(p.fixedStep) ||
      !r.Lit(",\"format\":") || !r.Str(format) || format != Replay::kFormat || !r.Lit(",\"gates\":["))
    return false;
  // An immediate "]" is the empty list. Otherwise the loop needs at least one gate, and a trailing
  // comma fails because the next pass expects "{".
  if (!r.Lit("]")) {
    do {
      Replay::Gate g;
      if (!r.Lit("{\"clock\":") || !r.Float(g.clock) || !r.Lit(",\"level\":") || !r.Str(g.level) || !r.Lit(",\"step\":") ||
          !r.Count(g.step) || !r.Lit("}"))
        return false;
      p.gates.push_back(std::move(g));
    } while (r.Lit(","));
    if (!r.Lit("]")) return false;
  }
  long long every = 0;
  // The limit of 1000 also keeps the later narrowing to int exact.
  if (!r.Lit(",\"ghost\":{\"every\":") || !r.Count(every) || every > 1000 || !r.Lit(",\"from\":") || !r.Count(p.ghostFrom) ||
      !r.Lit(",\"points\":["))
    return false;
  p.ghostEvery = static_cast<int>(every);
  if (!r.Lit("]")) {
    do {
      engine::Vec3 v;
      if (!r.Lit("[") || !r.Float(v.x) || !r.Lit(",") || !r.Float(v.y) || !r.Lit(",") || !r.Float(v.z) || !r.Lit("]")) return false;
      p.ghost.push_back(v);
    } while (r.Lit(","));
    if (!r.Lit("]")) return false;
  }
  if (!r.Lit("}") || !r.Lit(",\"input\":[")) return false;
  // The runs first: the step count they must add up to comes after them.
  std::vector<std::pair<long long, Replay::Step>> runs;
  long long total = 0;
  if (!r.Lit("]")) {
    do {
      long long n = 0, jumps = 0;
      Replay::Step s;
      // One entry stands for n equal steps: [3,0.5,0,1] becomes three steps with x 0.5, z 0 and
      // one jump each.
      if (!r.Lit("[") || !r.Count(n) || n < 1 || !r.Lit(",") || !r.Float(s.x) || !r.Lit(",") || !r.Float(s.z) || !r.Lit(",") ||
          !r.Count(jumps) || jumps > 1000 || !r.Lit("]"))
        return false;
      s.jumps = static_cast<int>(jumps);
      // Compared by subtraction, so a huge n cannot overflow the sum. With total at 49,999,990, a
      // run of 10 passes and one of 11 fails.
      if (n > Replay::kMaxSteps - total) return false;
      total += n;
      runs.emplace_back(n, s);
    } while (r.Lit(","));
    if (!r.Lit("]")) return false;
  }
  long long seed = 0, steps = 0, version = 0;
  if (!r.Lit(",\"level\":") || !r.Str(p.level)) return false;
  // Only a run with retries has them, and says version 2.
  if (r.Lit(",\"retries\":[")) {
    // No probe for "]" here: an empty list is refused, as a run without retries leaves the key
    // out.
    do {
      Replay::Retry t;
      if (!r.Lit("{\"clock\":") || !r.Float(t.clock) || !r.Lit(",\"step\":") || !r.Count(t.step) || !r.Lit("}")) return false;
      p.retries.push_back(t);
    } while (r.Lit(","));
    if (!r.Lit("]") || p.retries.empty()) return false;
  }
  // The version must agree with the content: 2 without retries, or 1 with them, is refused.
  const long long wanted = p.retries.empty() ? 1 : Replay::kVersion;
  if (!r.Lit(",\"scene\":") || !r.Str(p.scene) || !r.Lit(",\"seed\":") ||
      !r.Count(seed) || seed > 0xffffffffll || !r.Lit(",\"spent\":") || !r.Float(p.spent) || !r.Lit(",\"startClock\":") ||
      !r.Float(p.startClock) || !r.Lit(",\"startLevel\":") || !r.Str(p.startLevel) || !r.Lit(",\"steps\":") || !r.Count(steps) ||
      !r.Lit(",\"version\":") || !r.Count(version) || version != wanted || !r.Lit("}"))
    return false;
  while (r.p < r.end && (*r.p == ' ' || *r.p == '\n' || *r.p == '\r' || *r.p == '\t')) ++r.p;
  // Only whitespace may follow the closing brace, and the runs must add up: lengths 3 and 2 need
  // "steps" to be 5.
  if (r.p != r.end || total != steps) return false;
  p.seed = static_cast<uint32_t>(seed);
  // Expanded only after every check, so `steps` equals `total` and is at most kMaxSteps when it
  // sizes the memory.
  p.input.reserve(static_cast<size_t>(steps));
  for (const auto& [n, s] : runs) p.input.insert(p.input.end(), static_cast<size_t>(n), s);
  out = std::move(p);
  return true;
}

}  // namespace game
