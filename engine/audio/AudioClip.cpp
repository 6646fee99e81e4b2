/*
 * Builds clips from ready samples or from a recipe run later, and hands the samples out through
 * shared pointers. Both routes end in a SampleData whose frame count is fixed at construction, so
 * length and playback position work before a sample exists. Reading goes through values(), which
 * runs the recipe on demand, while SetData swaps in a new SampleData and leaves the old one to
 * whoever still holds it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"

namespace engine {

// Members initialise in declaration order, so m_frames reads the vector's size before m_values
// moves it away.
AudioClip::SampleData::SampleData(std::vector<float> interleaved, int channels)
    : m_frames(interleaved.size() / static_cast<size_t>(std::max(channels, 1))), m_channels(std::max(channels, 1)),
      m_values(std::move(interleaved)), m_made(true) {}

AudioClip::SampleData::SampleData(size_t frames, int channels, std::function<std::vector<float>()> make)
    : m_frames(frames), m_channels(std::max(channels, 1)), m_make(std::move(make)) {}

const std::vector<float>& AudioClip::SampleData::values() const {
  if (!made()) {
    // Threads arriving together wait here for one to finish. If the recipe throws, the flag stays
    // unset and m_make is kept, so the next call tries again.
    std::call_once(m_once, [this] {
      if (m_make) m_values = m_make();
      m_make = nullptr;
      // The length was promised before: keep it, whatever the recipe gave.
      m_values.resize(m_frames * static_cast<size_t>(m_channels), 0.f);
      // Stored last: the release pairs with the acquire in made(), so a thread that sees true also
      // sees the filled vector.
      m_made.store(true, std::memory_order_release);
    });
  }
  return m_values;
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> interleaved, int channels, int frequency) {
  auto c = std::make_unique<AudioClip>();
  c->name = name;
  c->SetData(std::move(interleaved), channels, frequency);
  return c;
}

std::unique_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, size_t frames, int channels, int frequency,
                                                     std::function<std::vector<float>()> make) {
  auto c = std::make_unique<AudioClip>();
  c->name = name;
  c->m_channels = std::clamp(channels, 1, 2);
  c->m_frequency = std::max(frequency, 1);
  c->m_data = std::make_shared<const SampleData>(frames, c->m_channels, std::move(make));
  return c;
}

int AudioClip::samples() const { return static_cast<int>(m_data->frames()); }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(m_frequency); }

void AudioClip::SetData(std::vector<float> interleaved, int channels, int frequency) {
  m_channels = std::clamp(channels, 1, 2);
  m_frequency = std::max(frequency, 1);
  // Drops a trailing partial frame: 7 stereo values become 6, which is 3 frames.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(m_channels));
  m_data = std::make_shared<const SampleData>(std::move(interleaved), m_channels);
}

std::shared_ptr<const std::vector<float>> AudioClip::data() const {
  // Shares ownership with the sample data: what it points at lives as long as they do.
  return std::shared_ptr<const std::vector<float>>(m_data, &m_data->values());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAudioClipTypes() {
  Register<AudioClip>("AudioClip", "Asset");
}

}  // namespace engine
