#pragma once
#include <string>

namespace engine {

// Writes `text` to `path` so that a reader finds either the old file or the whole new one,
// never a part: a temporary file beside it, flushed to the disk, renamed over the old one,
// and the folder flushed so the rename itself survives a crash. Makes the folder first.
// On failure returns false with `error` saying which step failed (errno is kept for the
// caller's message); the old file stays as it was.
bool WriteFileAtomically(const std::string& dir, const std::string& path, const std::string& text, std::string& error);

// Renames `from` to `to` unless `to` exists (then false with errno EEXIST): a kept copy is
// never replaced.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Makes `dir` and its parents (like mkdir -p); false when one cannot be made.
bool MakeDirectories(const std::string& dir);

}  // namespace engine
