/*
 * Connects a scene component to a mixer source, known here only by the id in m_source. The id
 * stays 0 until something plays or reads samples, and until then stopping, pausing and seeking do
 * nothing. Settings travel one way, from the fields to the mixer, with each play call and again in
 * LateUpdate. Enabling may start the clip, disabling stops all the source's sound, and destruction
 * gives the mixer source back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"

namespace engine {

namespace {

// Limits the values sent, not the fields themselves. A negative pitch becomes 0, which holds the
// voice in place: it does not end, and isPlaying stays true.
AudioMixer::Params ParamsOf(const AudioSource& s) {
  return {std::clamp(s.volume, 0.f, 1.f), std::clamp(s.pitch, 0.f, 3.f), s.loop, s.mute};
}
}  // namespace

AudioSource::~AudioSource() {
  if (*m_source) AudioMixer::Get().DestroySource(*m_source);
}

// Creates the mixer source on first need, from const readers too, which is why m_source is
// mutable.
int AudioSource::SourceId() const {
  if (!*m_source) {
    *m_source = AudioMixer::Get().CreateSource();
  }
  return *m_source;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  // With no clip set the call is silently ignored, and whatever already plays goes on.
  if (!clip) return;
  AudioMixer::Get().Play(SourceId(), *clip, ParamsOf(*this));
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  if (!oneShot) {
    Log::Warning("PlayOneShot was called with no clip", this);
    return;
  }
  AudioMixer::Get().PlayOneShot(SourceId(), *oneShot, volumeScale, ParamsOf(*this));
}

void AudioSource::Stop() {
  // The id is kept, so a later Play uses the same mixer source.
  if (*m_source) AudioMixer::Get().Stop(*m_source);
}
void AudioSource::Pause() {
  if (*m_source) AudioMixer::Get().SetPaused(*m_source, true);
}
void AudioSource::UnPause() {
  if (*m_source) AudioMixer::Get().SetPaused(*m_source, false);
}
bool AudioSource::isPlaying() const { return *m_source && AudioMixer::Get().IsPlaying(*m_source); }
float AudioSource::time() const { return *m_source ? static_cast<float>(AudioMixer::Get().Time(*m_source)) : 0.f; }
void AudioSource::setTime(float seconds) {
  // Moves only a main clip that is still playing; a time set before Play is not remembered.
  if (*m_source) AudioMixer::Get().SetTime(*m_source, seconds);
}

void AudioSource::GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) const {
  // On a refused size the mixer has already zeroed the samples, so the caller gets silence along
  // with the logged error.
  if (!AudioMixer::Get().GetSpectrumData(SourceId(), samples, channel, window))
    Log::Error("GetSpectrumData needs a power of two from 64 to 8192 bins, not " + std::to_string(samples.size()), this);
}

void AudioSource::GetOutputData(std::vector<float>& samples, int channel) const {
  AudioMixer::Get().GetOutputData(SourceId(), samples, channel);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// A stop, not a pause: enabling again starts the clip from its beginning if playOnAwake is set,
// and one-shots are gone.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (*m_source) AudioMixer::Get().SetParams(*m_source, ParamsOf(*this));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAudioSourceTypes() {
  Register<AudioSource>("AudioSource", "Component")
                 .Field("clip", &AudioSource::clip)
                 .Field("volume", &AudioSource::volume)
                 .Field("pitch", &AudioSource::pitch)
                 .Field("loop", &AudioSource::loop)
                 .Field("mute", &AudioSource::mute)
                 .Field("playOnAwake", &AudioSource::playOnAwake)
                 .Property("isPlaying", &AudioSource::isPlaying)
                 .Property("time", &AudioSource::time, &AudioSource::setTime)
                 .Command("Play", &AudioSource::Play)
                 .Command("Stop", &AudioSource::Stop)
                 .Command("Pause", &AudioSource::Pause)
                 .Command("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
