#pragma once

#include <string>
#include <vector>

#include "engine/data/archive.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1 held while the note lasts.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;

  void Fields(Archive& a);
  // Level at time t of a note held for `gate` seconds.
  float Level(float t, float gate) const;
};

// One layer of a sound effect: an oscillator (or noise) sliding from frequency to frequencyEnd
// over its duration, shaped by its envelope. Noise holds each random value for 1/frequency s,
// so low frequencies rumble and high ones hiss.
struct Voice {
  Waveform wave = Waveform::Square;
  float frequency = 440;
  float frequencyEnd = 0;  // 0: no slide
  float duty = 0.5f;       // square waves: the share of each period spent high
  float volume = 0.5f;
  float start = 0;  // seconds into the effect
  float duration = 0.2f;
  float vibratoDepth = 0;  // semitones
  float vibratoRate = 0;   // per second
  Envelope envelope;

  void Fields(Archive& a);
};

struct SoundEffectDef {
  float volume = 1;
  std::vector<Voice> voices;

  void Fields(Archive& a);
};

// One line of a tune: notes such as "C4/1 E4/0.5 R/0.5 F#3/2" (name, octave, beats; R rests).
struct MusicTrack {
  Waveform wave = Waveform::Square;
  float volume = 0.3f;
  float duty = 0.5f;
  float gate = 0.9f;  // share of each note's beats that it sounds before its release
  Envelope envelope;
  std::string notes;

  void Fields(Archive& a);
};

// A looping tune: tracks played together; the clip is as long as the longest track, and tails
// that run past the end wrap round to the start so the loop has no seam.
struct MusicDef {
  float tempo = 120;  // beats a minute
  float volume = 1;
  std::vector<MusicTrack> tracks;

  void Fields(Archive& a);
};

struct Note {
  float frequency = 0;  // 0: rest
  float beats = 1;
};

// Parses a track's notes; false with a message naming the bad note.
bool ParseNotes(const std::string& text, std::vector<Note>& out, std::string& error);

std::vector<float> SynthesizeEffect(const SoundEffectDef& def, int sampleRate);
// Fails (false, message) only on bad notes.
bool SynthesizeMusic(const MusicDef& def, int sampleRate, std::vector<float>& out,
                     std::string& error);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Waveform, "Sine", "Square", "Triangle", "Saw", "Noise");
