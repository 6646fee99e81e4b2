#pragma once
#include <string>
#include <vector>

namespace engine {

// Where the game's data files are. Nothing is compiled in, so a build or an install can
// be moved anywhere. In order, the first that holds a build list (build.json) wins:
//   1. the folder given (--assets DIR), taken as it is;
//   2. $TILTRUN_ASSETS, taken as it is;
//   3. <exe dir>/assets                    (staged next to the binary)
//   4. <exe dir>/../share/tiltrun/assets   (an install prefix)
//   5. <folder>/assets for the nearest folder above the executable that has one
//      (a build tree inside the source tree)
class AssetsFolder {
 public:
  // Empty when none of them is there.
  static std::string Find(const std::string& given = "");
  // The same lookup with the environment and the executable spelled out (tests).
  static std::string Find(const std::string& given, const char* env, const std::string& executable);
  // The places 3 to 5 for that executable, nearest first (for messages).
  static std::vector<std::string> Candidates(const std::string& executable);
  // This program's file, from /proc/self/exe; empty when the system does not say.
  static std::string Executable();
};

}  // namespace engine
