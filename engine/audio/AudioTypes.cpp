#include "engine/audio/AudioTypes.h"

namespace engine {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterAudioClipTypes();
void RegisterAudioListenerTypes();
void RegisterAudioSourceTypes();

void RegisterAllAudioTypes() {
  RegisterAudioClipTypes();
  RegisterAudioListenerTypes();
  RegisterAudioSourceTypes();
}

}  // namespace engine
