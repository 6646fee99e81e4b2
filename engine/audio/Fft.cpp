/*
 * Turns a block of time samples into bin magnitudes. MagnitudeSpectrum weights each sample with
 * Window, runs Transform in place on the result and divides by the sum of the weights, so levels
 * stay comparable between windows. Nothing is kept between calls.
 */
#include "engine/audio/Fft.h"

#include <cmath>
#include <numbers>

namespace engine {

void Fft::Transform(std::vector<std::complex<float>>& a) {
  const size_t n = a.size();
  if (n < 2) return;
  // Puts the elements in bit-reversed order, with j as a counter that carries from the top bit
  // down. For n = 8, index 1 pairs with 4 and 3 with 6; testing i < j swaps each pair once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins transforms of len / 2 into ones of len. The result is not scaled by n.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * std::numbers::pi / static_cast<double>(len);
    for (size_t k = 0; k < len / 2; ++k) {
      // Twiddles computed in double per index, so long transforms keep their accuracy.
      const std::complex<float> w(static_cast<float>(std::cos(ang * k)), static_cast<float>(std::sin(ang * k)));
      for (size_t i = k; i < n; i += len) {
        const std::complex<float> u = a[i], v = a[i + len / 2] * w;
        a[i] = u + v;
        a[i + len / 2] = u - v;
      }
    }
  }
}

float Fft::Window(FFTWindow window, int n, int size) {
  // Avoids dividing by size - 1 when that is zero.
  if (size < 2) return 1;
  const double x = 2 * std::numbers::pi * n / (size - 1);
  switch (window) {
    case FFTWindow::Rectangular: return 1;
    // Rises from 0 at the ends to 1 in the middle: size 5 gives 0, 0.5, 1, 0.5, 0.
    case FFTWindow::Triangle: return static_cast<float>(1 - std::fabs((n - (size - 1) / 2.0) / ((size - 1) / 2.0)));
    case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(x));
    case FFTWindow::Hanning: return static_cast<float>(0.5 - 0.5 * std::cos(x));
    case FFTWindow::Blackman: return static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
    case FFTWindow::BlackmanHarris:
      return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
  }
  return 1;
}

void Fft::MagnitudeSpectrum(const float* samples, int bins, FFTWindow window, float* out) {
  const int size = bins * 2;
  std::vector<std::complex<float>> a(static_cast<size_t>(size));
  double sum = 0;
  for (int i = 0; i < size; ++i) {
    const float w = Window(window, i, size);
    sum += w;
    a[static_cast<size_t>(i)] = samples[i] * w;
  }
  Transform(a);
  const float scale = sum > 0 ? static_cast<float>(1 / sum) : 0.f;
  // The input is real, so the upper half would only mirror these bins.
  for (int k = 0; k < bins; ++k) out[k] = std::abs(a[static_cast<size_t>(k)]) * scale;
}

}  // namespace engine
