#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
auto reg = Register<AudioListener>("AudioListener", "Component");
}

float AudioListener::volume() { return AudioMixer::Get().listenerVolume(); }
void AudioListener::setVolume(float v) { AudioMixer::Get().SetListenerVolume(v); }
bool AudioListener::pause() { return AudioMixer::Get().listenerPaused(); }
void AudioListener::setPause(bool p) { AudioMixer::Get().SetListenerPaused(p); }

}  // namespace engine
