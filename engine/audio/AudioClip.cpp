/*
 * Holds a clip's samples in one of two forms: floats handed over complete, or a recipe that runs
 * once on first need and is kept as 16-bit values. Readers go through accessors that first call
 * Make(), so they need not know whether the samples exist yet. The clip replaces its shared sample
 * block and never edits it, which lets a playing voice keep the old one.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeInfo.h"

namespace engine {

// The frame count is read before the vector is moved from, because m_frames is declared ahead of
// m_values.
AudioClip::SampleData::SampleData(std::vector<float> interleaved, int channels)
    : m_frames(interleaved.size() / static_cast<size_t>(std::max(channels, 1))), m_channels(std::max(channels, 1)),
      m_values(std::move(interleaved)), m_made(true) {}

AudioClip::SampleData::SampleData(size_t frames, int channels, std::function<std::vector<float>()> make)
    : m_frames(frames), m_channels(std::max(channels, 1)), m_make(std::move(make)) {}

void AudioClip::SampleData::Make() const {
  if (made()) return;
  // Threads arriving together wait here until the samples are complete. If the recipe throws, the
  // flag stays unset and the next call tries again.
  std::call_once(m_once, [this] {
    std::vector<float> made = m_make ? m_make() : std::vector<float>();
    m_make = nullptr;
    // The length was promised before: keep it, whatever the recipe gave.
    m_shorts.resize(count(), 0);
    const size_t n = std::min(made.size(), m_shorts.size());
    // The upper bound is 32767/32768 because 1.0 would scale to 32768, which int16_t cannot hold;
    // -1.0 becomes -32768 and 0.5 becomes 16384.
    for (size_t i = 0; i < n; ++i)
      m_shorts[i] = static_cast<int16_t>(std::lround(std::clamp(made[i], -1.f, 32767.f / kShortScale) * kShortScale));
    // Stored last: a thread that sees true in made() also sees the filled m_shorts.
    m_made.store(true, std::memory_order_release);
  });
}

const float* AudioClip::SampleData::floats() const {
  Make();
  return m_shorts.empty() ? m_values.data() : nullptr;
}

const int16_t* AudioClip::SampleData::shorts() const {
  Make();
  return m_shorts.empty() ? nullptr : m_shorts.data();
}

const std::vector<float>& AudioClip::SampleData::floatVector() const {
  if (const int16_t* s = shorts())
    std::call_once(m_widenOnce, [this, s] {
      m_values.resize(count());
      for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = static_cast<float>(s[i]) / kShortScale;
    });
  return m_values;
}

float AudioClip::SampleData::At(size_t i) const {
  if (const int16_t* s = shorts()) return static_cast<float>(s[i]) / kShortScale;
  return floats()[i];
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
  // Drops an incomplete last frame: 7 stereo values become 6, which is 3 frames.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(m_channels));
  m_data = std::make_shared<const SampleData>(std::move(interleaved), m_channels);
}

std::shared_ptr<const std::vector<float>> AudioClip::data() const {
  // Shares ownership with the sample data: what it points at lives as long as they do.
  return std::shared_ptr<const std::vector<float>>(m_data, &m_data->floatVector());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAudioClipTypes() {
  Register<AudioClip>("AudioClip", "Asset");
}

}  // namespace engine
