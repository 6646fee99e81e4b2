/* Frame timing of any SDL2 game without touching it: preloaded, it timestamps every
 * SDL_GL_SwapWindow and, at exit, prints one JSON line to stderr with the same figures
 * as `tiltrun --stats` (frames after the first SKIP, mean, median, p95, p99 in ms, fps)
 * and the time from the process's start to its first swap (firstFrameMs).
 *   cc -O2 -shared -fPIC -o /tmp/swaptime.so bench/swaptime/swaptime.c -ldl
 *   SWAPTIME_SKIP=60 SWAPTIME_FRAMES=600 LD_PRELOAD=/tmp/swaptime.so GAME ...
 * SWAPTIME_FRAMES ends the process after that many timed frames (exit status 0). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double *g_stamps;
static long g_count, g_cap, g_skip = 60, g_limit = -1;
static int g_ready;
static double g_start; /* when the process loaded this library: its start, near enough */

__attribute__((constructor)) static void Start(void);

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

__attribute__((constructor)) static void Start(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  g_start = (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

static int Cmp(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return x < y ? -1 : x > y;
}

static double Rank(const double *sorted, long n, double p) {
  long r = (long)(p / 100.0 * (double)n + 0.999999);
  if (r < 1) r = 1;
  if (r > n) r = n;
  return sorted[r - 1];
}

static void Report(void) {
  long n = g_count - 1 - g_skip; /* frame times between timed swaps */
  if (n < 1) return;
  double *d = malloc(sizeof(double) * (size_t)n), sum = 0;
  for (long i = 0; i < n; ++i) {
    d[i] = g_stamps[g_skip + i + 1] - g_stamps[g_skip + i];
    sum += d[i];
  }
  qsort(d, (size_t)n, sizeof(double), Cmp);
  double median = n % 2 ? d[n / 2] : (d[n / 2 - 1] + d[n / 2]) / 2;
  fprintf(stderr, "{\"event\":\"swaptime\",\"frames\":%ld,\"meanMs\":%.3f,\"medianMs\":%.3f,\"p95Ms\":%.3f,\"p99Ms\":%.3f,\"fps\":%.2f,\"firstFrameMs\":%.1f}\n",
          n, sum / (double)n, median, Rank(d, n, 95), Rank(d, n, 99), 1000.0 * (double)n / sum, g_stamps[0] - g_start);
  free(d);
}

void SDL_GL_SwapWindow(void *window) {
  static void (*real)(void *);
  if (!real) real = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  if (!g_ready) {
    g_ready = 1;
    if (getenv("SWAPTIME_SKIP")) g_skip = atol(getenv("SWAPTIME_SKIP"));
    if (getenv("SWAPTIME_FRAMES")) g_limit = atol(getenv("SWAPTIME_FRAMES"));
    atexit(Report);
  }
  real(window);
  if (g_count == g_cap) {
    g_cap = g_cap ? g_cap * 2 : 4096;
    g_stamps = realloc(g_stamps, sizeof(double) * (size_t)g_cap);
  }
  g_stamps[g_count++] = Now();
  if (g_limit > 0 && g_count - 1 - g_skip >= g_limit) exit(0);
}
