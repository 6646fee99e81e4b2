// Joins the sound device to the executable. Headless runs open no device: the mixer then
// advances with the frames, so sources behave the same, silently.
#include <memory>

#include "engine/core/AppModule.h"
#include "engine/platform/PlatformModules.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

namespace {

class AudioDeviceModule : public AppModule {
 public:
  bool Start(AppContext& ctx, std::string& error) override {
    AudioMixer& mixer = AudioMixer::Get();
    if (ctx.headless) return true;
    std::string why;
    if (m_audio.Open(mixer, why))
      Log::Info("Sound: " + m_audio.driver() + " at " + std::to_string(m_audio.sampleRate()) + " Hz");
    else
      Log::Warning("Playing without sound (" + why + ")");
    return true;
  }
  void Stop() override { m_audio.Close(); }

 private:
  AudioDevice m_audio;
};


}  // namespace

std::unique_ptr<AppModule> MakeAudioDeviceModule() { return std::make_unique<AudioDeviceModule>(); }
}  // namespace engine
