/*
 * Tests the synthesiser by measuring what it renders instead of comparing it with stored sound.
 * Note text is parsed into frequencies and beats, an envelope gives a level for a moment in time,
 * and effects and music become vectors of samples whose length, pitch and peaks are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// Zero crossings upwards per second over a stretch of samples: the frequency of a plain wave.
float Frequency(const std::vector<float>& s, size_t from, size_t to) {
  // 44 crossings in 2205 samples, which is 0.05 s, give 44 * 44100 / 2205 = 880 Hz. One crossing
  // more or less moves that by 20 Hz, so short stretches need wide tolerances.
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  }
  return crossings * static_cast<float>(kRate) / static_cast<float>(to - from);
}

TEST(Notes, ParseNamesOctavesAccidentalsAndBeats) {
  std::vector<Note> notes;
  std::string error;
  ASSERT_TRUE(ParseNotes("A4 C4/0.5  F#3/2 Bb2 R/1.5", notes, error)) << error;
  // The text has two spaces before F#3, and they must not produce an empty note.
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_NEAR(notes[0].frequency, 440, 1e-3f);
  EXPECT_NEAR(notes[1].frequency, 261.626f, 1e-2f);
  EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
  // Pitches are equal-tempered around A4 = 440 Hz: F#3 is 15 semitones lower, 440 * 2^(-15/12) =
  // 184.997.
  EXPECT_NEAR(notes[2].frequency, 184.997f, 1e-2f);
  EXPECT_NEAR(notes[3].frequency, 116.541f, 1e-2f);
  // A rest is a note of frequency 0 that still takes up its beats.
  EXPECT_EQ(notes[4].frequency, 0);
  EXPECT_FLOAT_EQ(notes[4].beats, 1.5f);
}

TEST(Notes, BadNotesAreNamedWithTheirPlace) {
  // Notes are counted from 1. The expected text only has to occur within the error, so some cases
  // give just its beginning.
  const std::pair<const char*, const char*> cases[] = {
      {"C4 H4", "note 2 'H4': expects a note A to G"},
      {"C", "note 1 'C': expects one octave digit"},
      {"C44", "note 1 'C44': expects one octave digit"},
      {"E4/0", "note 1 'E4/0': the beats after '/' must be a number above 0"},
      {"E4/x", "note 1 'E4/x': the beats"},
  };
  for (const auto& [text, message] : cases) {
    std::vector<Note> notes;
    std::string error;
    EXPECT_FALSE(ParseNotes(text, notes, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
  // The second argument of Level is the moment of release. The level climbs to 1 by 0.1 s, falls
  // to 0.5 by 0.2 s and holds; released at 1 s, it is halfway through the 0.2 s fade at 1.1 s,
  // which leaves 0.25.
  Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  EXPECT_FLOAT_EQ(e.Level(0.05f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.Level(0.1f, 1), 1);
  EXPECT_FLOAT_EQ(e.Level(0.15f, 1), 0.75f);
  EXPECT_FLOAT_EQ(e.Level(0.5f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.Level(1.1f, 1), 0.25f);
  EXPECT_FLOAT_EQ(e.Level(1.3f, 1), 0);
  // Released during the attack: it fades from where it got to.
  EXPECT_FLOAT_EQ(e.Level(0.15f, 0.05f), 0.25f);
}

TEST(SoundEffects, LastTheirVoicesAndSlideInPitch) {
  SoundEffectDef def;
  Voice v;
  v.wave = Waveform::Sine;
  v.frequency = 880;
  v.frequencyEnd = 220;
  v.duration = 0.4f;
  v.volume = 0.8f;
  v.envelope = {.attack = 0, .decay = 0, .sustain = 1, .release = 0.1f};
  def.voices.push_back(v);
  Voice noise;
  noise.wave = Waveform::Noise;
  noise.start = 0.45f;
  noise.duration = 0.05f;
  noise.frequency = 8000;
  noise.envelope.release = 0;
  def.voices.push_back(noise);
  std::vector<float> s = SynthesizeEffect(def, kRate);
  // The noise starts at 0.45 s and lasts 0.05 s without a release, so the effect ends at 0.5 s.
  EXPECT_EQ(s.size(), static_cast<size_t>(std::ceil(0.5f * kRate)));
  float early = Frequency(s, 0, kRate / 20);
  float late = Frequency(s, kRate * 35 / 100, kRate * 4 / 10);
  // The pitch falls by equal ratios, to 220 / 880 = 0.25 over 0.4 s. The early stretch has its
  // middle at 0.025 s, 0.0625 of the way, about 807 Hz; the late one at 0.375 s, 0.9375 of the
  // way, about 240 Hz.
  EXPECT_NEAR(early, 880 * std::pow(0.25f, 0.0625f), 60);
  EXPECT_NEAR(late, 880 * std::pow(0.25f, 0.9375f), 30);
  float noisePeak = 0;
  for (size_t i = kRate * 46 / 100; i < s.size(); ++i)
    noisePeak = std::max(noisePeak, std::abs(s[i]));
  EXPECT_GT(noisePeak, 0.1f);
  EXPECT_EQ(SynthesizeEffect(def, kRate), s);  // the same every time
}

TEST(Music, LoopsSeamlesslyOverTheLongestTrack) {
  MusicDef def;
  // A beat lasts 0.5 s at this tempo. The bass has only 4 beats, 2 s, so the lead decides the
  // length.
  def.tempo = 120;
  MusicTrack lead;
  lead.wave = Waveform::Triangle;
  lead.notes = "C5 E5 G5 C6/3";  // 6 beats: 3 s
  lead.envelope.release = 0.3f;
  MusicTrack bass;
  bass.notes = "C3/2 G2/2";
  def.tracks = {lead, bass};
  std::vector<float> s;
  std::string error;
  ASSERT_TRUE(SynthesizeMusic(def, kRate, s, error)) << error;
  EXPECT_EQ(s.size(), static_cast<size_t>(3 * kRate));
  // The last note's release wraps round to the first samples.
  float start = 0;
  for (int i = 0; i < 100; ++i) start = std::max(start, std::abs(s[i]));
  EXPECT_GT(start, 0.01f);
  // Spoils the second track only: the error counts tracks from 0 but notes from 1.
  def.tracks[1].notes = "C3 Q3";
  EXPECT_FALSE(SynthesizeMusic(def, kRate, s, error));
  EXPECT_NE(error.find("tracks[1].notes: note 2 'Q3'"), std::string::npos) << error;
}

}  // namespace
