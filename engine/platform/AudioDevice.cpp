#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {
// On SDL's audio thread: the mixer comes as user data, never through the runtime.
void Pull(void* mixer, Uint8* stream, int len) {
  const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

bool AudioDevice::Open(AudioMixer& mixer, std::string& error) {
  if (m_device) return true;
  m_mixer = &mixer;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = 1024;
  want.callback = Pull;
  want.userdata = &mixer;
  // The device's own rate is fine: the mixer resamples every clip to it.
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!m_device) {
    error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  m_rate = have.freq;
  m_driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  mixer.SetSampleRate(have.freq);
  mixer.SetDeviceDriven(true);
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void AudioDevice::Close() {
  if (!m_device) return;
  SDL_CloseAudioDevice(m_device);  // waits for the callback to finish
  m_device = 0;
  m_mixer->SetDeviceDriven(false);
  m_mixer = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
