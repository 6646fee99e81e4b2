/*
 * Joins the parts of a load failure into the text that what() returns. The error's own fields keep
 * the same parts unchanged, line breaks included, so a catcher need not parse the text.
 */
#include "engine/data/LoadError.h"

namespace engine {

namespace {
// Keeps the message on one line whatever the data held.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}
}  // namespace

std::string LoadError::Format(const std::string& file, const std::string& objectPath, const std::string& field,
                              const std::string& message, int line, int column) {
  std::string s = file;
  // Lines count from 1, so 0 means the place is unknown. 12 and 5 give ":12:5"; a column without a
  // line is left out.
  if (line > 0) s += ":" + std::to_string(line) + (column > 0 ? ":" + std::to_string(column) : "");
  s += ": ";
  if (!objectPath.empty()) s += "object \"" + objectPath + "\"" + (field.empty() ? ": " : ", ");
  if (!field.empty()) s += "field \"" + field + "\": ";
  return OneLine(s + message);
}

LoadError::LoadError(const std::string& f, const std::string& o, const std::string& fl, const std::string& m, int ln, int col)
    : std::runtime_error(Format(f, o, fl, m, ln, col)), file(f), objectPath(o), field(fl), detail(m), line(ln) {}

}  // namespace engine
