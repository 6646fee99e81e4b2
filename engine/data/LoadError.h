#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be used. The message is one line naming the file, the object
// path and the field (and the line when the JSON parser knows it):
//   scenes/f1.json: object "Level/Door", field "Door.speed": expected a number, got "fast"
//   scenes/f1.json:12:5: broken JSON: syntax error while parsing object
class LoadError : public std::runtime_error {
 public:
  LoadError(const std::string& file, const std::string& objectPath, const std::string& field, const std::string& message,
            int line = 0, int column = 0);
  static std::string Format(const std::string& file, const std::string& objectPath, const std::string& field,
                            const std::string& message, int line = 0, int column = 0);
  std::string file, objectPath, field, detail;
  int line = 0;
};

}  // namespace engine
