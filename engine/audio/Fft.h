#pragma once
#include <complex>
#include <vector>

namespace engine {

// Windows applied before a spectrum is taken.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// Radix-2 fast Fourier transform and the magnitude spectrum built on it.
class Fft {
 public:
  // In place; the size must be a power of two.
  static void Transform(std::vector<std::complex<float>>& data);
  static float Window(FFTWindow window, int n, int size);
  // `samples` holds 2 × bins time samples, oldest first; `bins` receives the magnitudes
  // of 0 .. Nyquist, bin k at k × rate / (2 × bins) Hz. Scaled by the window's sum, so a
  // sine of amplitude A centred on a bin reads A / 2 there.
  static void MagnitudeSpectrum(const float* samples, int bins, FFTWindow window, float* out);
  static bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
};

}  // namespace engine
