/*
 * Times frames and reduces them to one JSON line. AppRun::Step brackets each frame with BeginFrame
 * and EndFrame, which must run in that order on the same thread, and Finish prints the summary
 * after the modules have stopped.
 */
#include "app/lib/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

namespace app {

namespace {
// The steady clock's zero point is arbitrary, so only differences between two readings mean
// anything.
double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The nearest-rank percentile: the smallest frame time that at least p % of the frames
// do not exceed (so the 99th of 100 frames is the second slowest).
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  // Ranks count from 1: for p = 95 and 10 frames, 9.5 rounds up to rank 10, index 9. The lower
  // clamp keeps p = 0 from giving index -1.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double Rounded(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

void FrameStats::BeginFrame() {
  m_wallStart = WallMs();
  m_cpuStart = ThreadCpuMs();
}

void FrameStats::EndFrame() { Add(WallMs() - m_wallStart, ThreadCpuMs() - m_cpuStart); }

void FrameStats::Add(double wallMs, double cpuMs) {
  // The median and percentiles need every wall time; the CPU mean needs only a sum.
  m_wallMs.push_back(wallMs);
  m_cpuMs += cpuMs;
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  s.frames = static_cast<long long>(m_wallMs.size());
  s.peakMiB = PeakMiB();
  // Peak memory is already set, so a run of no frames still reports it, and the divisions by n are
  // skipped.
  if (m_wallMs.empty()) return s;
  std::vector<double> sorted = m_wallMs;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double v : sorted) total += v;
  const double n = static_cast<double>(sorted.size());
  s.meanMs = total / n;
  const size_t mid = sorted.size() / 2;
  // With 4 frames mid is 2, so indices 1 and 2 are averaged; with 5 it is the middle one.
  s.medianMs = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  s.p95Ms = Percentile(sorted, 95);
  s.p99Ms = Percentile(sorted, 99);
  s.cpuMsPerFrame = m_cpuMs / n;
  return s;
}

std::string FrameStats::Json() const { return Json(Summarize()); }

std::string FrameStats::Json(const Summary& s) {
  // The ordered variant keeps the keys in this order; plain json would sort them by name.
  nlohmann::ordered_json j{{"event", "stats"},         {"frames", s.frames},
                           {"meanMs", Rounded(s.meanMs)}, {"medianMs", Rounded(s.medianMs)},
                           {"p95Ms", Rounded(s.p95Ms)},   {"p99Ms", Rounded(s.p99Ms)},
                           {"cpuMsPerFrame", Rounded(s.cpuMsPerFrame)}, {"peakMiB", Rounded(s.peakMiB)}};
  return j.dump();
}

double FrameStats::ThreadCpuMs() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

double FrameStats::PeakMiB() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux gives kibibytes
}

}  // namespace app
