#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/data/LoadError.h"

namespace engine {

namespace {
void LineOf(const std::string& text, size_t byte, int& line, int& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}
}  // namespace

Value JsonFile::Parse(const std::string& text, const std::string& file) {
  // Depth first: the parser and everything after it recurse over the tree.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        int line, col;
        LineOf(text, i, line, col);
        throw LoadError(file, "", "", "broken JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels", line, col);
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  try {
    return Value::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    int line, col;
    LineOf(text, e.byte > 0 ? e.byte - 1 : 0, line, col);
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    const size_t colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    throw LoadError(file, "", "", "broken JSON: " + what, line, col);
  } catch (const nlohmann::json::exception& e) {
    // Numbers too large for a double are not parse errors to the library.
    std::string what = e.what();
    const size_t close = what.find("] ");
    if (close != std::string::npos) what = what.substr(close + 2);
    throw LoadError(file, "", "", "broken JSON: " + what);
  }
}

Value JsonFile::Read(const std::string& path) {
  // A folder or a device in a file's place is not read (it would throw or never end).
  if (!Exists(path)) throw LoadError(path, "", "", "cannot read the file: it is not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path, "", "", "cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw LoadError(path, "", "", "cannot read the file");
  return Parse(ss.str(), path);
}

bool JsonFile::Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace engine
