#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/data/TypeInfo.h"

namespace engine {

namespace {
}

float AudioListener::volume() { return AudioMixer::Get().listenerVolume(); }
void AudioListener::setVolume(float v) { AudioMixer::Get().SetListenerVolume(v); }
bool AudioListener::pause() { return AudioMixer::Get().listenerPaused(); }
void AudioListener::setPause(bool p) { AudioMixer::Get().SetListenerPaused(p); }

// Reflection of this file's types; the folder's list calls it.
void RegisterAudioListenerTypes() {
  Register<AudioListener>("AudioListener", "Component");
}

}  // namespace engine
