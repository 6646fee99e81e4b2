#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"

namespace engine {

namespace {
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> interleaved, int channels, int frequency) {
  auto c = std::make_unique<AudioClip>();
  c->name = name;
  c->SetData(std::move(interleaved), channels, frequency);
  return c;
}

int AudioClip::samples() const { return static_cast<int>(m_data->size() / static_cast<size_t>(m_channels)); }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(m_frequency); }

void AudioClip::SetData(std::vector<float> interleaved, int channels, int frequency) {
  m_channels = std::clamp(channels, 1, 2);
  m_frequency = std::max(frequency, 1);
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(m_channels));
  m_data = std::make_shared<const std::vector<float>>(std::move(interleaved));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAudioClipTypes() {
  Register<AudioClip>("AudioClip", "Asset");
}

}  // namespace engine
