#!/usr/bin/env bash
# The level's frame rate beside the peer game's, interleaved runs, every frame timed at
# the buffer swap by swaptime.so (1280x720 in Xvfb, Mesa's software renderer on the
# cores given, no MSAA, no anisotropic filtering).
#   bench/swaptime/sidebyside.sh TILTRUN [RUNS] [CORES]     e.g. build/release/tiltrun 3 12,13
# Each line: which game, the swaptime JSON. BEFORE=OTHER_TILTRUN adds a third game to
# every round (an older build, to compare against). The peer needs `apt-get install neverball`
# (for this measurement only); its settings go in a scratch HOME. AA="" runs Tiltrun at
# its default quality instead of "--msaa 0".
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:?the tiltrun executable}"
runs="${2:-3}"
cores="${3:-12,13}"
threads=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cc -O2 -shared -fPIC -o "$scratch/swaptime.so" "$here/swaptime.c" -ldl
mkdir -p "$scratch/home/.neverball" "$scratch/prefs"
printf 'fullscreen 0\nwidth 1280\nheight 720\nmultisample 0\nvsync 0\nanisotropic 0\n' >"$scratch/home/.neverball/neverballrc"
aa="${AA---msaa 0}"
export LP_NUM_THREADS="$threads" SWAPTIME_SKIP=60 SDL_AUDIODRIVER=dummy
run() {
  xvfb-run -a -s "-screen 0 1280x720x24" env LD_PRELOAD="$scratch/swaptime.so" taskset -c "$cores" "$@" 2>&1 >/dev/null |
    grep '"swaptime"' || echo '{"error":"no frames timed"}'
}
for i in $(seq "$runs"); do
  echo "peer $(HOME="$scratch/home" SWAPTIME_FRAMES=300 run /usr/games/neverball --level map-easy/easy.sol)"
  echo "tiltrun $(run "$game" --level Level1 $aa --frames 361 --prefs "$scratch/prefs")"
  if [ -n "${BEFORE:-}" ]; then echo "before $(run "$BEFORE" --level Level1 $aa --frames 361 --prefs "$scratch/prefs")"; fi
done
