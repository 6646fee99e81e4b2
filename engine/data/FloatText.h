#pragma once

namespace engine {

// The shortest decimal text of a float that reads back to the same float when read as a
// JSON number (a double, rounded to float). Writes at most kFloatTextMax characters at
// `out` (no terminator) and returns the end. `f` must be finite.
constexpr int kFloatTextMax = 32;
char* WriteFloatText(char* out, float f);

}  // namespace engine
