/*
 * Tests sound from clip data to output: content files are synthesised into clips, the low-pass
 * filter and the music source alter samples, and the audio system plays clips on a limited number
 * of channels. Most playback tests use a world with the device off, where frames stepped by hand
 * move the sound clock on. One test instead opens SDL's disk driver and reads back the samples it
 * wrote.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/low_pass_filter.h"
#include "engine/audio/sound_content.h"
#include "engine/audio/synth.h"
#include "engine/data/asset_database.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// A sine with a peak of 0.5, half of full scale. The length is cut to whole samples.
AudioClip Tone(float seconds, float frequency = 440) {
  std::vector<float> samples(static_cast<size_t>(seconds * AudioClip::kSampleRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.5f * std::sin(6.2831853f * frequency * i / AudioClip::kSampleRate);
  }
  return AudioClip("Tone", std::move(samples));
}

// Energy of the spectrum above `hertz` over a (Hann-windowed, so strong lows do not leak
// upwards) stretch of the samples.
double EnergyAbove(const std::vector<float>& s, size_t from, size_t n, float hertz) {
  double total = 0;
  // Bin k of n stands for k * kSampleRate / n hertz, and this inverts it: at a rate of 44100, 3000
  // Hz with n = 2048 gives bin 139.
  int firstBin = static_cast<int>(hertz * n / AudioClip::kSampleRate);
  // Every third bin is enough to notice any steady tone, as the Hann window spreads even a
  // perfectly centred one over three neighbouring bins. The total is therefore a measure for
  // comparing calls with the same stretch, not a full energy.
  for (int k = firstBin; k < static_cast<int>(n / 2); k += 3) {
    std::complex<double> sum;
    for (size_t i = 0; i < n; ++i) {
      double window = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
      sum += window * s[from + i] * std::polar(1.0, -2 * M_PI * k * i / n);
    }
    total += std::norm(sum);
  }
  return total;
}

// A headless world with two sound channels and no device. The clock in now carries on from one
// call of Seconds to the next, so the time given to RunFrame never goes back.
struct SilentWorld {
  SilentWorld() : world(WorldConfig{.headless = true}) {
    audio = world.AddSystem(
        std::make_unique<AudioSystem>(AudioOptions{.enabled = false, .channels = 2}));
  }
  void Seconds(float s) {
    // Frames last 10 ms. Adding 0.5 rounds to the nearest count, so 0.7 s gives 70 frames even if
    // the float product falls just short of 70.
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5f); ++i) {
      now += 0.01;
      world.RunFrame(0.01f, now);
    }
  }
  World world;
  AudioSystem* audio;
  double now = 0;
};

TEST(Audio, ContentSoundsAllSynthesiseIntoClips) {
  auto problems = LoadSoundContent(CORVEL_CONTENT_DIR);
  for (const auto& p : problems) ADD_FAILURE() << p;
  int clips = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(CORVEL_CONTENT_DIR) / "sounds")) {
    // Clips are looked up by the file's name without its extension, so that stem has to be the
    // asset's name.
    const AudioClip* clip = Assets().Find<AudioClip>(entry.path().stem().string());
    ASSERT_NE(clip, nullptr) << entry.path();
    EXPECT_GT(clip->length(), 0.02f) << entry.path();
    float peak = 0;
    for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << entry.path() << " is silent";
    EXPECT_LE(peak, 1.0f);
    ++clips;
  }
  // An empty folder would pass the loop without checking a single clip.
  EXPECT_GE(clips, 3);
}

TEST(Audio, BadSoundFilesAreReportedByFileAndField) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  auto dir =
      std::filesystem::temp_directory_path() / ("corvel_bad_sounds_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sounds");
  std::ofstream(dir / "sounds" / "Hum.json") << R"({"type": "Drone"})";
  std::ofstream(dir / "sounds" / "Beep.json")
      << R"({"type": "SoundEffect", "voices": [{"wave": "Pulse"}]})";
  std::ofstream(dir / "sounds" / "Tune.json")
      << R"({"type": "Music", "tracks": [{"notes": "C4 X9"}]})";
  std::ofstream(dir / "sounds" / "Empty.json") << R"({"type": "SoundEffect", "volume": 1})";
  auto problems = LoadSoundContent(dir);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // folder behind.
  std::filesystem::remove_all(dir);
  // One problem for each file, in order of file name: Hum.json was written first but is expected
  // third, after Beep and Empty.
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("sounds/Beep.json: voices[0].wave: unknown value 'Pulse'"),
            std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("sounds/Empty.json: voices: a sound effect needs at least one voice"),
            std::string::npos)
      << problems[1];
  EXPECT_NE(problems[2].find("sounds/Hum.json: \"type\" must be"), std::string::npos)
      << problems[2];
  EXPECT_NE(problems[3].find("sounds/Tune.json: tracks[0].notes: note 2 'X9'"), std::string::npos)
      << problems[3];
}

TEST(Audio, TheLowPassFilterTakesTheHighsOutOfTheMusic) {
  auto problems = LoadSoundContent(CORVEL_CONTENT_DIR);
  const AudioClip* music = Assets().Find<AudioClip>("title_music");
  ASSERT_NE(music, nullptr);
  std::vector<float> filtered = music->samples();
  LowPassFilter filter;
  filter.SetCutoff(MusicSource::kDefaultCutoff, AudioClip::kSampleRate);
  for (float& v : filtered) v = filter.Process(v);
  // The same stretch is measured before and after filtering, so the two energies can be compared.
  // EnergyAbove does not check its range: the music has to last at least half a second plus 2048
  // samples.
  const size_t n = 2048, from = AudioClip::kSampleRate / 2;
  double before = EnergyAbove(music->samples(), from, n, 3000);
  double after = EnergyAbove(filtered, from, n, 3000);
  ASSERT_GT(before, 0);
  EXPECT_LT(after, before * 0.1) << before << " -> " << after;
}

TEST(Audio, TheMusicSourceFiltersOnlyWhenAskedAndFollowsItsVolume) {
  // The tone is high, so the filter has nearly all of it to remove: less than 5% of the energy may
  // remain.
  AudioClip clip = Tone(0.5f, 6000);
  MusicSource music;
  music.SetClip(&clip);
  music.Play();
  // The buffer starts at zero, so whatever energy is found was put there by Mix. Mix is given 4096
  // frames, and the buffer holds two samples for each.
  auto energy = [&] {
    std::vector<int16_t> out(2 * 4096, 0);
    music.Mix(out.data(), 4096);
    double e = 0;
    for (int16_t v : out) e += static_cast<double>(v) * v;
    return e;
  };
  double plain = energy();
  music.SetLowPassEnabled(true);
  double filtered = energy();
  EXPECT_LT(filtered, plain * 0.05);
  music.SetLowPassEnabled(false);
  music.SetVolume(0);
  EXPECT_EQ(energy(), 0);
  music.Stop();
  // The volume goes back up so that the silence checked next comes from Stop and not from the
  // earlier volume of 0.
  music.SetVolume(1);
  EXPECT_EQ(energy(), 0);
  EXPECT_FALSE(music.isPlaying());
}

TEST(Audio, SoundsLastTheirLengthOverPitchInRealTime) {
  SilentWorld w;
  AudioClip clip = Tone(1.5f);
  EXPECT_FLOAT_EQ(clip.length(), 1.5f);
  GameObject* sound = w.world.CreateObject("Sound");
  auto* source = sound->AddComponent<AudioSource>();
  source->SetClip(&clip);
  // Double pitch halves the length, 1.5 s / 2 = 0.75 s, so the sound is still playing after 0.7 s
  // and over after 0.8 s.
  source->pitch = 2;
  EXPECT_FLOAT_EQ(source->playbackLength(), 0.75f);
  Time::SetTimeScale(0);  // a paused game still plays its sounds
  source->Play();
  w.Seconds(0.7f);
  EXPECT_TRUE(source->isPlaying());
  w.Seconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
  // The time scale is static and would otherwise stay at 0 for the tests that follow.
  Time::SetTimeScale(1);

  source->Play();
  sound->SetActive(false);  // a pooled sound put away goes quiet
  EXPECT_FALSE(source->isPlaying());
}

TEST(Audio, MoreSoundsThanChannelsStealTheOneEndingFirst) {
  SilentWorld w;
  // With two channels, the third sound has to take one over. The shorter clip has 1 s left and the
  // longer one 2 s, so b gives way to c.
  AudioClip longer = Tone(2), shorter = Tone(1);
  uint64_t a = w.audio->Play(longer, 1, 1, false);
  uint64_t b = w.audio->Play(shorter, 1, 1, false);
  uint64_t c = w.audio->Play(longer, 1, 1, false);
  EXPECT_TRUE(w.audio->IsPlaying(a));
  EXPECT_FALSE(w.audio->IsPlaying(b));
  EXPECT_TRUE(w.audio->IsPlaying(c));
  EXPECT_EQ(w.audio->playingCount(), 2);
  // Looping keeps this sound alive for three times its 1 s length, until Stop ends it.
  uint64_t looping = w.audio->Play(shorter, 1, 1, true);
  w.Seconds(3);
  EXPECT_TRUE(w.audio->IsPlaying(looping));
  w.audio->Stop(looping);
  EXPECT_FALSE(w.audio->IsPlaying(looping));
}

TEST(Audio, WithoutSoundTheMusicStillKeepsTime) {
  // Made before the world, since the message is logged while the audio system is being set up.
  LogCapture capture;
  SilentWorld w;
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Audio is off: the game runs silent"));
  EXPECT_FALSE(w.audio->deviceOpen());
  AudioClip tune = Tone(2);
  w.audio->music().SetClip(&tune);
  w.audio->music().Play();
  // After 2.5 s a tune of 2 s stands at 0.5 s of its second round; the tolerance of 0.02 s equals
  // two frames.
  w.Seconds(2.5f);
  EXPECT_NEAR(w.audio->music().time(), 0.5f, 0.02f);  // looped once
}

TEST(Audio, APlayedEffectReachesTheDiskDriverAndIsNotSilent) {
  auto file = std::filesystem::temp_directory_path() /
              ("corvel_disk_audio_" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string, because the setenv below may invalidate the pointer that getenv
  // returned.
  std::string saved = previous ? previous : "";
  // SDL looks at these variables when it opens the audio, so they must be set before the
  // AudioSystem exists. The disk driver writes the sound to the named file instead of playing it.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The world owns the audio system, so leaving this block destroys both before the file is
    // read.
    World world(WorldConfig{.headless = true});
    auto* audio = world.AddSystem(
        std::make_unique<AudioSystem>(AudioOptions{.enabled = true, .channels = 8}));
    ASSERT_TRUE(audio->deviceOpen());
    SoundEffectDef def;
    Voice v;
    v.wave = Waveform::Square;
    v.frequency = 660;
    v.frequencyEnd = 330;
    v.duration = 0.25f;
    def.voices.push_back(v);
    AudioClip clip("Blip", SynthesizeEffect(def, AudioClip::kSampleRate));
    audio->Play(clip, 1, 1, false);
    // Output runs in real time beside the test, which has to wait: 500 ms is twice the length of
    // the 0.25 s blip.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  if (saved.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::filesystem::remove(file);
  ASSERT_GT(samples.size(), 1000u);
  int peak = 0;
  double energy = 0;
  for (int16_t v : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    energy += static_cast<double>(v) * v;
  }
  // 8000 is about a quarter of the 16-bit maximum of 32767. The root mean square has a lower bound
  // because it also averages in the quiet stretches around the blip.
  EXPECT_GT(peak, 8000);
  EXPECT_GT(std::sqrt(energy / samples.size()), 1000);
}

}  // namespace
