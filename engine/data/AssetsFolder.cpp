/*
 * Finds the assets folder by gathering the environment value and the executable's path, then
 * testing candidate folders built from that path. File system errors count as nothing found
 * instead of throwing.
 */
#include "engine/data/AssetsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool HoldsBuildList(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "build.json", ec);
}

}  // namespace

std::string AssetsFolder::Executable() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::vector<std::string> AssetsFolder::Candidates(const std::string& executable) {
  std::vector<std::string> out;
  if (executable.empty()) return out;
  const fs::path dir = fs::path(executable).parent_path();
  out.push_back((dir / "assets").string());
  // For /opt/game/bin/run this gives /opt/game/share/tiltrun/assets.
  out.push_back((dir.parent_path() / "share" / "tiltrun" / "assets").lexically_normal().string());
  // A build tree: walk up until a folder has assets/ (the source folder).
  for (fs::path up = dir.parent_path(); !up.empty(); up = up.parent_path()) {
    out.push_back((up / "assets").string());
    // The parent of the root is the root itself, so without this break an absolute path would loop
    // forever. A relative path ends when its parent becomes empty.
    if (up == up.root_path()) break;
  }
  return out;
}

std::string AssetsFolder::Find(const std::string& given, const char* env, const std::string& executable) {
  if (!given.empty()) return given;
  // A variable that is set but empty counts as unset, and the search goes on.
  if (env && *env) return env;
  for (const std::string& c : Candidates(executable))
    if (HoldsBuildList(c)) return c;
  return "";
}

std::string AssetsFolder::Find(const std::string& given) { return Find(given, std::getenv("TILTRUN_ASSETS"), Executable()); }

}  // namespace engine
