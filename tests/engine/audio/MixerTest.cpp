#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeInfo.h"

using namespace engine;

namespace {
std::unique_ptr<AudioClip> Constant(float v, int frames, int channels = 1) {
  return AudioClip::Create("c", std::vector<float>(static_cast<size_t>(frames * channels), v), channels, 44100);
}
std::unique_ptr<AudioClip> Ramp(int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.f;
  return AudioClip::Create("ramp", s, 1, 44100);
}
}  // namespace

TEST(AudioMixerTest, VolumesMultiplyAndTheMixClamps) {
  Runtime rt;  // the mixer is a service of the runtime
  AudioMixer& m = AudioMixer::Get();
  struct Case {
    float clip, volume, listener;
    bool mute;
    int sources;
    float expected;
  };
  const Case cases[] = {
      {0.5f, 1, 1, false, 1, 0.5f},
      {0.5f, 0.5f, 0.5f, false, 1, 0.125f},
      {0.5f, 1, 1, true, 1, 0},
      {0.8f, 1, 1, false, 2, 1.f},  // 1.6 clamps
      {-0.4f, 1, 0.5f, false, 2, -0.4f},
  };
  for (const Case& c : cases) {
    auto clip = Constant(c.clip, 64);
    std::vector<int> ids;
    for (int i = 0; i < c.sources; ++i) {
      ids.push_back(m.CreateSource());
      m.Play(ids.back(), *clip, {c.volume, 1, false, c.mute});
    }
    m.SetListenerVolume(c.listener);
    std::vector<float> out(32 * 2);
    m.Mix(out.data(), 32);
    EXPECT_FLOAT_EQ(out[0], c.expected) << c.clip << " x" << c.sources;
    EXPECT_FLOAT_EQ(out[63], c.expected);
    for (int id : ids) m.DestroySource(id);
  }
  m.SetListenerVolume(1);
}

TEST(AudioMixerTest, LoopingWrapsAndOneShotsEnd) {
  Runtime rt;  // the mixer is a service of the runtime
  AudioMixer& m = AudioMixer::Get();
  auto ramp = Ramp(100);
  auto shot = Constant(0.25f, 30);
  for (bool loop : {false, true}) {
    const int id = m.CreateSource();
    m.Play(id, *ramp, {1, 1, loop, false});
    m.PlayOneShot(id, *shot, 2, {1, 1, loop, false});
    std::vector<float> out(250 * 2);
    m.Mix(out.data(), 250);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.010f + 0.5f) << "clip and one-shot together";
    EXPECT_FLOAT_EQ(out[2 * 40], 0.040f) << "the one-shot has ended";
    EXPECT_EQ(m.IsPlaying(id), loop);
    if (loop) {
      EXPECT_FLOAT_EQ(out[2 * 120], 0.020f);  // second pass
      EXPECT_NEAR(m.Time(id), 50.0 / 44100, 1e-9);
    } else {
      EXPECT_FLOAT_EQ(out[2 * 120], 0.f);
    }
    m.DestroySource(id);
  }
}

TEST(AudioMixerTest, PitchResamplesAndStereoKeepsSides) {
  Runtime rt;  // the mixer is a service of the runtime
  AudioMixer& m = AudioMixer::Get();
  auto ramp = Ramp(100);
  const int id = m.CreateSource();
  m.Play(id, *ramp, {1, 0.5f, false, false});
  std::vector<float> out(8 * 2);
  m.Mix(out.data(), 8);
  EXPECT_FLOAT_EQ(out[2 * 3], 0.0015f);  // halfway between frames 1 and 2
  EXPECT_NEAR(m.Time(id), 4.0 / 44100, 1e-9);

  auto stereo = AudioClip::Create("lr", {0.1f, -0.3f, 0.1f, -0.3f}, 2, 44100);
  m.Play(id, *stereo, {1, 1, true, false});
  m.Mix(out.data(), 8);
  EXPECT_FLOAT_EQ(out[4], 0.1f);
  EXPECT_FLOAT_EQ(out[5], -0.3f);
  m.DestroySource(id);
}

TEST(AudioSourceTest, HeadlessFramesAdvancePlayback) {
  Runtime rt;
  auto clip = Constant(0.3f, 44100);  // one second
  GameObject* go = GameObject::Create("Speaker");
  auto* a = go->AddComponent<AudioSource>();
  a->playOnAwake = false;
  a->clip = clip.get();
  rt.Frame(0.1);
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  rt.Frame(0.25);
  rt.Frame(0.25);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(a->time(), 0.5, 1e-3);
  a->pitch = 2;  // reaches the mixer at the end of the frame
  rt.Frame(0.1);
  rt.Frame(0.1);
  EXPECT_NEAR(a->time(), 0.5 + 0.1 + 0.2, 1e-3);
  rt.Frame(0.25);
  EXPECT_FALSE(a->isPlaying());

  // A copy plays on its own; disabling stops.
  GameObject* copy = Runtime::Get().Instantiate(go);
  auto* b = copy->GetComponent<AudioSource>();
  b->loop = true;
  b->Play();
  a->PlayOneShot(clip.get(), 0.5f);
  rt.Frame(0.25);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  a->Stop();
  copy->SetActive(false);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

TEST(AudioSourceTest, PlayOnAwakeAndCommands) {
  Runtime rt;
  auto clip = Constant(0.3f, 44100);
  GameObject* go = GameObject::Create("Music");
  go->SetActive(false);
  auto* a = go->AddComponent<AudioSource>();
  a->clip = clip.get();
  go->SetActive(true);
  EXPECT_TRUE(a->isPlaying());
  const TypeInfo* t = TypeRegistry::Find("AudioSource");
  ASSERT_NE(t, nullptr);
  t->FindCommand("Stop")->invoke(*a, Value());
  EXPECT_FALSE(a->isPlaying());
  t->FindCommand("Play")->invoke(*a, Value());
  EXPECT_TRUE(a->isPlaying());
  ASSERT_NE(t->FindField("volume"), nullptr);
  AudioListener::setVolume(2);
  EXPECT_EQ(AudioListener::volume(), 1.f);
}

// Without a device nobody hears the mix: sources nobody reads are moved on without being
// rendered. They must end, loop and report their time exactly as rendered ones do.
TEST(AudioMixerTest, UnheardSourcesKeepTimeWithRenderedOnes) {
  Runtime rt;
  AudioMixer& m = AudioMixer::Get();
  auto ramp = Ramp(30000);
  auto shot = Constant(0.25f, 9000);
  struct Case {
    const char* what;
    float pitch;
    bool loop;
  } cases[] = {{"once", 1.f, false}, {"looping", 1.f, true}, {"looping, faster", 1.7f, true}, {"once, slower", 0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int heard = m.CreateSource(), unheard = m.CreateSource();
    for (int id : {heard, unheard}) {
      m.Play(id, *ramp, {1, c.pitch, c.loop, false});
      m.PlayOneShot(id, *shot, 1, {1, c.pitch, c.loop, false});
    }
    std::vector<float> samples(256);
    m.GetOutputData(heard, samples, 0);  // from now on this one is rendered
    for (int frame = 0; frame < 90; ++frame) {
      m.Advance(0.02 + 0.001 * (frame % 3));  // uneven frames, as real ones are
      ASSERT_NEAR(m.Time(unheard), m.Time(heard), 1e-6) << "frame " << frame;
      ASSERT_EQ(m.IsPlaying(unheard), m.IsPlaying(heard)) << "frame " << frame;
    }
    EXPECT_EQ(m.IsPlaying(heard), c.loop);
    // Read now, the unheard one's samples are its clip's, not silence.
    m.Play(unheard, *shot, {1, 1, true, false});
    m.Advance(0.02);
    m.GetOutputData(unheard, samples, 0);
    EXPECT_FLOAT_EQ(samples.back(), 0.25f);
    m.DestroySource(heard);
    m.DestroySource(unheard);
  }
}

// A clip with a recipe is made only when something renders it: a run nobody hears plays
// it (time, end, loop) without making it; a read or a device makes it, once, in time.
TEST(AudioMixerTest, ADeferredClipIsMadeOnlyWhenHeardOrRead) {
  Runtime rt;
  AudioMixer& m = AudioMixer::Get();
  int made = 0;
  auto recipe = [&made] {
    ++made;
    return std::vector<float>(4410, 0.5f);
  };
  struct Case {
    const char* what;
    bool device, read;
    int expectMade;
  } cases[] = {{"headless, nobody reads", false, false, 0}, {"headless, a spectrum reads", false, true, 1}, {"a device plays it", true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    made = 0;
    auto clip = AudioClip::CreateDeferred("later", 4410, 1, 44100, recipe);
    EXPECT_EQ(clip->samples(), 4410) << "its length is known before";
    EXPECT_FALSE(clip->samplesMade());
    m.SetDeviceDriven(c.device);
    const int id = m.CreateSource();
    m.Play(id, *clip, {1, 1, false, false});
    m.PlayOneShot(id, *clip, 1, {1, 1, false, false});
    std::vector<float> out(882 * 2), samples(64);
    for (int frame = 0; frame < 4; ++frame) {  // 0.08 s of its 0.1
      if (c.device)
        m.Mix(out.data(), 882);  // as the device pulls them
      else
        m.Advance(0.02);
      if (c.read) m.GetOutputData(id, samples, 0);
    }
    EXPECT_EQ(made, c.expectMade);
    EXPECT_EQ(clip->samplesMade(), c.expectMade > 0);
    if (c.device) {
      EXPECT_FLOAT_EQ(out[0], 1.f) << "both voices heard";
    }
    if (c.read) {
      EXPECT_FLOAT_EQ(samples.back(), 1.f);
    }
    EXPECT_TRUE(m.IsPlaying(id));
    // Past its end: it stops as a made clip would.
    if (c.device)
      m.Mix(out.data(), 882);
    else
      m.Advance(0.02);
    EXPECT_FALSE(m.IsPlaying(id));
    m.DestroySource(id);
    EXPECT_EQ((*clip->data())[10], 0.5f);
    EXPECT_EQ(made, 1) << "data() makes it, once";
  }
  m.SetDeviceDriven(false);
}

// A recipe's samples are kept in 16 bits (the music loop would be 2.9 MB of floats): they
// come back within half a step, clamped to -1..1, and play as the floats would have.
// Samples given as floats stay exactly as given.
TEST(AudioMixerTest, ARecipesSamplesAreKeptInSixteenBits) {
  Runtime rt;
  const std::vector<float> given = {0.5f, -1.f, 1.f, 2.f, -3.f, 0.25f, 1e-5f, -0.3333f};
  const float step = 1.f / AudioClip::SampleData::kShortScale;
  const float expect[] = {0.5f, -1.f, 1.f - step, 1.f - step, -1.f, 0.25f, 0.f, -0.3333f};
  auto made = AudioClip::CreateDeferred("made", given.size(), 1, 44100, [&given] { return given; });
  ASSERT_NE(made->sampleData()->shorts(), nullptr);
  EXPECT_EQ(made->sampleData()->floats(), nullptr);
  const auto copy = made->data();
  ASSERT_EQ(copy->size(), given.size());
  for (size_t i = 0; i < given.size(); ++i) {
    EXPECT_NEAR((*copy)[i], expect[i], step * 0.5f) << "sample " << i << " given " << given[i];
    EXPECT_EQ(made->sampleData()->At(i), (*copy)[i]);
  }
  auto kept = AudioClip::Create("given", given, 1, 44100);
  EXPECT_EQ(kept->sampleData()->shorts(), nullptr);
  EXPECT_EQ(*kept->data(), given) << "floats given stay floats, unclamped";

  // A second of a 440 Hz tone, made and given, mixed at a pitch that interpolates.
  std::vector<float> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.8f * std::sin(static_cast<float>(i) * 6.2831853f * 440.f / 44100.f);
  auto a = AudioClip::CreateDeferred("tone16", tone.size(), 1, 44100, [&tone] { return tone; });
  auto b = AudioClip::Create("tone", tone, 1, 44100);
  AudioMixer& m = AudioMixer::Get();
  m.SetDeviceDriven(true);
  AudioMixer::Params p;
  p.pitch = 1.3f;
  std::vector<float> outA(2 * 2048, 0.f), outB(2 * 2048, 0.f);
  const int ia = m.CreateSource();
  m.Play(ia, *a, p);
  m.Mix(outA.data(), 2048);
  m.DestroySource(ia);
  const int ib = m.CreateSource();
  m.Play(ib, *b, p);
  m.Mix(outB.data(), 2048);
  m.DestroySource(ib);
  m.SetDeviceDriven(false);
  float worst = 0.f, loudest = 0.f;
  for (size_t i = 0; i < outA.size(); ++i) {
    worst = std::max(worst, std::abs(outA[i] - outB[i]));
    loudest = std::max(loudest, std::abs(outB[i]));
  }
  EXPECT_GT(loudest, 0.5f) << "the tone was heard";
  EXPECT_LE(worst, step) << "16 bits play within a step of the floats";
}
