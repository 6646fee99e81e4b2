/*
 * Mixes the voices of numbered sources into interleaved stereo. With a device, Mix renders every
 * block; without one, PollInput feeds frame time to Advance, which renders only the sources whose
 * output is read and just moves the positions of the others. Each source has one main voice,
 * overlapping one-shots and a ring of its recent output, from which GetOutputData and the spectrum
 * are taken. Sources, listener state and the scratch buffer m_sourceMix are shared under m_mutex,
 * so the private helpers expect their caller to hold it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Smallest ring in frames. It is never zero, so the modulo by the ring size is always defined.
constexpr size_t kMinHistory = 2048;
}  // namespace

AudioMixer& AudioMixer::Get() { return Runtime::Get().services().Add<AudioMixer>(); }

void AudioMixer::SetSampleRate(int rate) {
  std::lock_guard lock(m_mutex);
  // The floor keeps the rate positive, since every playback step divides by it.
  m_rate = std::max(rate, 1000);
}

void AudioMixer::SetDeviceDriven(bool driven) { m_deviceDriven = driven; }

// Without a device, frames advance the mixer: the audio a frame hears covers the time
// since the last one.
void AudioMixer::PollInput() {
  // Unscaled time keeps sound running at its normal speed when game time is slowed or stopped.
  if (!m_deviceDriven) Advance(Runtime::Get().time().unscaledDeltaTime);
}

// ------------------------------------------------------------------ sources

int AudioMixer::CreateSource() {
  std::lock_guard lock(m_mutex);
  // Ids count up and are not handed out again after DestroySource, so a stale id finds nothing and
  // calls with it do nothing.
  const int id = m_nextId++;
  m_sources[id].history.assign(kMinHistory * kChannels, 0.f);
  return id;
}

void AudioMixer::DestroySource(int id) {
  std::lock_guard lock(m_mutex);
  m_sources.erase(id);
}

// The pointer is only good while the caller holds m_mutex, as DestroySource may erase the entry
// afterwards.
AudioMixer::Source* AudioMixer::Find(int id) {
  auto it = m_sources.find(id);
  return it == m_sources.end() ? nullptr : &it->second;
}
const AudioMixer::Source* AudioMixer::Find(int id) const {
  auto it = m_sources.find(id);
  return it == m_sources.end() ? nullptr : &it->second;
}

void AudioMixer::SetParams(int id, const Params& p) {
  std::lock_guard lock(m_mutex);
  if (Source* s = Find(id)) s->params = p;
}

void AudioMixer::Play(int id, const AudioClip& clip, const Params& p) {
  // Heard: made here, on the caller's thread and outside the lock, not by the device's.
  if (m_deviceDriven) clip.sampleData()->Make();
  std::lock_guard lock(m_mutex);
  Source* s = Find(id);
  if (!s) return;
  s->params = p;
  s->paused = false;
  // Replaces the main voice and restarts at frame 0; one-shots already sounding carry on. The
  // voice shares the sample data, so the clip may change or go away meanwhile.
  s->main = std::make_unique<Voice>(Voice{clip.sampleData(), clip.channels(), clip.frequency(), 0, 1, false});
}

void AudioMixer::PlayOneShot(int id, const AudioClip& clip, float volumeScale, const Params& p) {
  if (m_deviceDriven) clip.sampleData()->Make();
  std::lock_guard lock(m_mutex);
  Source* s = Find(id);
  if (!s) return;
  s->params = p;
  // Unlike Play this leaves the paused flag alone, so a one-shot added to a paused source waits
  // until it is resumed.
  s->oneShots.push_back(Voice{clip.sampleData(), clip.channels(), clip.frequency(), 0, std::max(volumeScale, 0.f), true});
}

void AudioMixer::Stop(int id) {
  std::lock_guard lock(m_mutex);
  if (Source* s = Find(id)) {
    s->main.reset();
    s->oneShots.clear();
    s->paused = false;
  }
}

void AudioMixer::SetPaused(int id, bool paused) {
  std::lock_guard lock(m_mutex);
  if (Source* s = Find(id)) s->paused = paused;
}

bool AudioMixer::IsPlaying(int id) const {
  std::lock_guard lock(m_mutex);
  const Source* s = Find(id);
  return s && !s->paused && (s->main || !s->oneShots.empty());
}

double AudioMixer::Time(int id) const {
  std::lock_guard lock(m_mutex);
  const Source* s = Find(id);
  // Position counts the clip's own frames, so this is time within the clip whatever the pitch:
  // frame 22050 at 44100 Hz is 0.5 s.
  return s && s->main ? s->main->position / s->main->frequency : 0.0;
}

void AudioMixer::SetTime(int id, double seconds) {
  std::lock_guard lock(m_mutex);
  Source* s = Find(id);
  if (!s || !s->main) return;
  const double frames = static_cast<double>(s->main->data->frames());
  // Stops at the last frame, so seeking past the end still leaves one frame to play: 5 s into a
  // 44100-frame clip gives 44099. The inner max keeps the range valid for an empty clip.
  s->main->position = std::clamp(seconds * s->main->frequency, 0.0, std::max(frames - 1, 0.0));
}

void AudioMixer::GetOutputData(int id, std::vector<float>& out, int channel) {
  std::lock_guard lock(m_mutex);
  std::fill(out.begin(), out.end(), 0.f);
  Source* s = Find(id);
  if (!s || channel < 0 || channel >= kChannels) return;
  // Without a device an unread source was only skipped along, so its ring holds silence. The first
  // read fills it, and setting read makes Advance render the source from then on.
  if (!s->read && !m_deviceDriven) Prime(*s);
  s->read = true;
  const size_t cap = s->history.size() / kChannels;
  if (out.size() > cap) {
    // Grow the ring; what it did not keep reads as silence this once.
    std::vector<float> grown(out.size() * kChannels, 0.f);
    // Copies oldest to newest into the end of the new ring. The silence comes first, so position 0
    // is both the oldest frame and the next to be overwritten.
    for (size_t i = 0; i < cap; ++i)
      for (int c = 0; c < kChannels; ++c) grown[(out.size() - cap + i) * kChannels + c] = s->history[((s->historyPos + i) % cap) * kChannels + c];
    s->history.swap(grown);
    s->historyPos = 0;
  }
  const size_t n = s->history.size() / kChannels;
  for (size_t i = 0; i < out.size(); ++i) {
    // historyPos is the next slot to write, so the newest frame is just before it. With n = 2048,
    // historyPos = 100 and 512 wanted, reading runs from 1636, wraps, and ends at 99.
    const size_t frame = (s->historyPos + n - out.size() + i) % n;
    out[i] = s->history[frame * kChannels + static_cast<size_t>(channel)];
  }
}

bool AudioMixer::GetSpectrumData(int id, std::vector<float>& out, int channel, FFTWindow window) {
  const int bins = static_cast<int>(out.size());
  if (!Fft::IsPowerOfTwo(bins) || bins < 64 || bins > 8192) {
    std::fill(out.begin(), out.end(), 0.f);
    return false;
  }
  // The transform takes two samples per bin, so 1024 bins use 2048 samples and larger requests
  // grow the ring. It works on this copy after GetOutputData has released the lock.
  std::vector<float> samples(static_cast<size_t>(bins) * 2);
  GetOutputData(id, samples, channel);
  Fft::MagnitudeSpectrum(samples.data(), bins, window, out.data());
  return true;
}

// ------------------------------------------------------------------ listener

float AudioMixer::listenerVolume() const {
  std::lock_guard lock(m_mutex);
  return m_listenerVolume;
}
void AudioMixer::SetListenerVolume(float v) {
  std::lock_guard lock(m_mutex);
  m_listenerVolume = std::clamp(v, 0.f, 1.f);
}
bool AudioMixer::listenerPaused() const {
  std::lock_guard lock(m_mutex);
  return m_listenerPaused;
}
void AudioMixer::SetListenerPaused(bool p) {
  std::lock_guard lock(m_mutex);
  m_listenerPaused = p;
}

// ------------------------------------------------------------------ mixing

namespace {

float Sample(const float* d, size_t i) { return d[i]; }
float Sample(const int16_t* d, size_t i) { return static_cast<float>(d[i]) * (1.f / AudioClip::SampleData::kShortScale); }

}  // namespace

bool AudioMixer::Render(Voice& v, const Params& p, bool loop, float* mix, int frames) const {
  const double length = static_cast<double>(v.data->frames());
  // An empty clip ends its voice even when looping, because wrapping by a length of 0 would give
  // NaN.
  if (length <= 0) return false;
  if (const int16_t* d = v.data->shorts()) return Render(v, p, loop, mix, frames, d);
  return Render(v, p, loop, mix, frames, v.data->floats());
}

// Adds one voice to the mix and returns false once it has finished, which tells the caller to drop
// it.
template <class S>
bool AudioMixer::Render(Voice& v, const Params& p, bool loop, float* mix, int frames, const S* d) const {
  const size_t ch = static_cast<size_t>(v.channels);
  const double length = static_cast<double>(v.data->frames());
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 and a 44100 Hz output steps by 0.5. A
  // negative pitch counts as 0 and holds the position.
  const double step = std::max(p.pitch, 0.f) * v.frequency / m_rate;
  const float gain = p.mute ? 0.f : p.volume * v.scale;
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!loop) return false;
      v.position = std::fmod(v.position, length);
    }
    // Linear interpolation between neighbouring frames; a looping clip wraps to its start.
    const size_t i0 = static_cast<size_t>(v.position);
    size_t i1 = i0 + 1;
    if (i1 >= static_cast<size_t>(length)) i1 = loop ? 0 : i0;
    const float f = static_cast<float>(v.position - static_cast<double>(i0));
    const float l0 = Sample(d, i0 * ch), l1 = Sample(d, i1 * ch);
    // For mono ch - 1 is 0, so both sides read the same sample; for stereo it picks the right one.
    const float r0 = Sample(d, i0 * ch + ch - 1), r1 = Sample(d, i1 * ch + ch - 1);
    mix[2 * i] += (l0 + (l1 - l0) * f) * gain;
    mix[2 * i + 1] += (r0 + (r1 - r0) * f) * gain;
    v.position += step;
  }
  return loop || v.position < length;
}

// Keeps the source's output before listener volume is applied, so that setting does not affect its
// spectrum.
void AudioMixer::Record(Source& s, const float* mix, int frames) {
  const size_t n = s.history.size() / kChannels;
  for (int i = 0; i < frames; ++i) {
    s.history[s.historyPos * kChannels] = mix[2 * i];
    s.history[s.historyPos * kChannels + 1] = mix[2 * i + 1];
    s.historyPos = (s.historyPos + 1) % n;
  }
}

void AudioMixer::MixSource(Source& s, int frames) {
  // m_sourceMix must already hold at least this many frames; Mix, Prime and Advance size it first.
  std::fill(m_sourceMix.begin(), m_sourceMix.begin() + static_cast<long>(frames) * kChannels, 0.f);
  if (s.paused || (!s.main && s.oneShots.empty())) {
    Record(s, m_sourceMix.data(), frames);  // a silent source's spectrum falls to zero
    return;
  }
  if (s.main && !Render(*s.main, s.params, s.params.loop, m_sourceMix.data(), frames)) s.main.reset();
  for (size_t i = 0; i < s.oneShots.size();) {
    if (Render(s.oneShots[i], s.params, false, m_sourceMix.data(), frames))
      ++i;
    else
      s.oneShots.erase(s.oneShots.begin() + static_cast<long>(i));
  }
  Record(s, m_sourceMix.data(), frames);
}

void AudioMixer::Mix(float* out, int frames) {
  std::lock_guard lock(m_mutex);
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
  if (m_listenerPaused) return;
  m_sourceMix.resize(static_cast<size_t>(frames) * kChannels);
  for (auto& [id, s] : m_sources) {
    // Taken before MixSource, which may drop the last voice in this very block; its final samples
    // must still reach the output.
    const bool silent = s.paused || (!s.main && s.oneShots.empty());
    MixSource(s, frames);
    if (silent) continue;
    for (size_t i = 0; i < m_sourceMix.size(); ++i) out[i] += m_sourceMix[i] * m_listenerVolume;
  }
  // Clamped once after all sources are summed, so loud sources can still cancel each other on the
  // way.
  for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

// Moves a voice as Render would, without reading samples, so a recipe nobody hears is not run.
// With a step of 0.5, 800 frames move it by 400.
bool AudioMixer::Skip(Voice& v, const Params& p, bool loop, int frames) const {
  const double length = static_cast<double>(v.data->frames());
  if (length <= 0) return false;
  const double step = std::max(p.pitch, 0.f) * v.frequency / m_rate;
  if (v.position >= length) {
    if (!loop) return false;
    v.position = std::fmod(v.position, length);
  }
  v.position += step * frames;
  if (v.position >= length && loop) v.position = std::fmod(v.position, length);
  return loop || v.position < length;
}

// Renders a full ring ahead from the current position using a copy, so the real voices neither
// move nor end. The ring thus starts with what is about to play, not what has played.
void AudioMixer::Prime(Source& s) {
  s.read = true;
  Source copy;
  copy.params = s.params;
  copy.paused = s.paused;
  if (s.main) copy.main = std::make_unique<Voice>(*s.main);
  copy.oneShots = s.oneShots;
  copy.history.assign(s.history.size(), 0.f);
  const int frames = static_cast<int>(s.history.size() / kChannels);
  m_sourceMix.resize(static_cast<size_t>(frames) * kChannels);
  MixSource(copy, frames);
  s.history.swap(copy.history);
  s.historyPos = copy.historyPos;
}

void AudioMixer::Advance(double seconds) {
  if (!(seconds > 0)) return;
  m_pendingFrames += seconds * m_rate;
  int frames = static_cast<int>(m_pendingFrames);
  // The fraction carries over so that rounding never drifts: at 44100 Hz, two calls of 0.125 s are
  // 5512.5 frames each and give 5512, then 5513.
  m_pendingFrames -= frames;
  std::lock_guard lock(m_mutex);
  if (m_listenerPaused) return;  // as Mix: a paused listener holds every source
  // Nobody hears this: render only the sources whose samples are read, move the rest on.
  constexpr int kChunk = 1024;
  m_sourceMix.resize(kChunk * kChannels);
  for (auto& [id, s] : m_sources) {
    if (s.read) {
      // Chunks fit the scratch buffer: 2500 frames go as 1024, 1024 and 452.
      for (int left = frames; left > 0; left -= kChunk) MixSource(s, std::min(left, kChunk));
      continue;
    }
    if (s.paused) continue;
    if (s.main && !Skip(*s.main, s.params, s.params.loop, frames)) s.main.reset();
    for (size_t i = 0; i < s.oneShots.size();) {
      if (Skip(s.oneShots[i], s.params, false, frames))
        ++i;
      else
        s.oneShots.erase(s.oneShots.begin() + static_cast<long>(i));
    }
  }
}

}  // namespace engine
