// Saves the preferences store in a tight loop for scripts/kill-loop, which kills it at
// random moments: every save bumps "counter" (continuing from the stored value), so the
// loop can tell that the last finished save survived each kill.
//   prefs_hammer DIR
#include <cstdio>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"

using engine::PlayerPrefs;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_hammer DIR\n");
    return 2;
  }
  engine::Runtime run;  // the store belongs to a run
  PlayerPrefs::SetDirectory(argv[1]);
  const int first = PlayerPrefs::GetInt("counter") + 1;
  for (int i = first;; ++i) {
    PlayerPrefs::SetInt("counter", i);
    // Sizes that vary, so a cut can fall anywhere in a file of any length.
    PlayerPrefs::SetString("pad", std::string(static_cast<size_t>(i * 37 % 6000), 'p'));
    PlayerPrefs::SetString("Level" + std::to_string(i % 9 + 1), "{\"timeLeft\": \"" + std::to_string(i % 60) + "\", \"finalized\": \"True\"}");
    PlayerPrefs::SetFloat("musicVol", static_cast<float>(i % 100) / 100.f);
    if (!PlayerPrefs::Save()) return 1;
    if (i == first) std::fprintf(stdout, "saving\n"), std::fflush(stdout);
  }
}
