/*
 * Saves files through a temporary copy and renames files without overwriting. WriteFileAtomically
 * makes the folder, writes and flushes the copy, and only then renames it, so a failure before the
 * rename leaves the target untouched.
 */
#include "engine/data/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool MakeDirectories(const std::string& dir) {
  std::string cur;
  std::stringstream ss(dir);
  std::string part;
  // Splitting on slashes drops the leading one, so it is put back here; "/a//b" then makes "/a/"
  // and "/a/b/".
  if (!dir.empty() && dir[0] == '/') cur = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    cur += part + "/";
    if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool WriteFileAtomically(const std::string& dir, const std::string& path, const std::string& text, std::string& error) {
  // Same folder as the target, because rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  if (!MakeDirectories(dir)) {
    error = "cannot make the folder";
    return false;
  }
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + tmp;
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    // One write may take only part: if 6 of 10 bytes go out, the next pass sends 4 from offset 6.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close can overwrite errno, so the cause of the failed write is put back after it.
      const int saved = errno;
      ::close(fd);
      errno = saved;
      error = "write failed";
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    error = "flush failed";
    return false;
  }
  if (::close(fd) != 0) {
    error = "close failed";
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "rename failed";
    return false;
  }
  // The new file is already in place, so a failure to open or flush the folder does not change the
  // result.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);  // the rename itself reaches the disk
    ::close(dfd);
  }
  return true;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  // The kernel checks and renames in one step, so a file appearing in between cannot be
  // overwritten.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
  // No renameat2 (the browser's in-memory file system, one thread): look, then rename.
  struct stat st{};
  if (::stat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace engine
