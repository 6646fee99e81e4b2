#pragma once
#include <cstdint>
#include <string>

namespace engine {

class AudioMixer;

// The sound device: SDL pulls stereo float frames from the engine's mixer on its audio
// thread. When no device opens the game goes on silently and the mixer follows frames.
class AudioDevice {
 public:
  // The mixer must outlive the open device (close it first).
  bool Open(AudioMixer& mixer, std::string& error);
  void Close();
  bool isOpen() const { return m_device != 0; }
  int sampleRate() const { return m_rate; }
  const std::string& driver() const { return m_driver; }

 private:
  uint32_t m_device = 0;
  AudioMixer* m_mixer = nullptr;
  int m_rate = 0;
  std::string m_driver;
};

}  // namespace engine
