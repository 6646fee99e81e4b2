#pragma once
#include <string>
#include <vector>

namespace app {

// What `--stats` prints at exit: how long the frames took (wall clock, each one from the
// start of its engine frame to the end, the buffer swap included), the main thread's CPU
// time per frame and the process's peak memory. The bench programs print the same line.
class FrameStats {
 public:
  struct Summary {
    long long frames = 0;
    double meanMs = 0, medianMs = 0, p95Ms = 0, p99Ms = 0;
    double cpuMsPerFrame = 0;
    double peakMiB = 0;
  };

  // Marks the start and the end of one frame.
  void BeginFrame();
  void EndFrame();
  // A frame measured elsewhere (tests, benchmarks that time their own frames).
  void Add(double wallMs, double cpuMs);

  Summary Summarize() const;
  // One JSON line: {"event":"stats","frames":N,"meanMs":...,"medianMs":...,"p95Ms":...,
  // "p99Ms":...,"cpuMsPerFrame":...,"peakMiB":...}
  std::string Json() const;
  static std::string Json(const Summary& s);

  // The main thread's CPU time so far, and the process's largest resident size.
  static double ThreadCpuMs();
  static double PeakMiB();

 private:
  std::vector<double> m_wallMs;
  double m_cpuMs = 0;
  double m_wallStart = 0, m_cpuStart = 0;
};

}  // namespace app
