/*
 * Builds sounds as float samples from small definitions read through Archive. Both synthesizers
 * size the buffer from the longest part first, then add each voice or note into it as oscillator
 * times envelope times volume, and last scale and limit the sum. Music goes through ParseNotes
 * before that, which turns text into frequencies and beats. An effect is made longer to hold its
 * release tails, while a tune folds them back to its start.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/math/vector.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise, so a sound is the same on every run.
struct NoiseSource {
  uint32_t state = 0x1234567u;
  float held = 0;
  // Starts full, so the first Next draws a value instead of returning the initial 0.
  float phase = 1;
  float Next(float step) {
    phase += step;
    if (phase >= 1) {
      phase -= std::floor(phase);
      state = state * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly; 0 to 16777215 over 8388608, less 1, gives -1 up to
      // just below 1.
      held = static_cast<float>(state >> 8) / 8388608.0f - 1;
    }
    return held;
  }
};

// Phase is the share of the period done, from 0 up to 1. The triangle climbs from -1 at 0 to 1 at
// 0.5 and falls back, so it has no jump. Noise has no shape over a phase; the synthesizers take it
// from NoiseSource instead.
float Oscillator(Waveform wave, float phase, float duty) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
    case Waveform::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Waveform::Saw: return 2 * phase - 1;
    case Waveform::Noise: return 0;
  }
  return 0;
}

// Soft limit, so layered voices never clip harshly.
float Limit(float x) { return std::tanh(x); }

}  // namespace

void Envelope::Fields(Archive& a) {
  a.Field("attack", attack);
  a.Field("decay", decay);
  a.Field("sustain", sustain);
  a.Field("release", release);
}

// The release fades from the level reached at the gate, not from sustain, so a note cut off during
// its attack does not jump: with attack 0.1 and gate 0.05 it fades from 0.5.
float Envelope::Level(float t, float gate) const {
  auto held = [this](float at) {
    if (at < attack) return attack > 0 ? at / attack : 1.0f;
    at -= attack;
    // With the default envelope, 0.025 s into the decay gives 1 - 0.3 * 0.5 = 0.85.
    if (at < decay) return 1 - (1 - sustain) * (decay > 0 ? at / decay : 1.0f);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  float after = t - gate;
  if (release <= 0 || after >= release) return 0;
  return held(gate) * (1 - after / release);
}

void Voice::Fields(Archive& a) {
  a.Field("wave", wave);
  a.Field("frequency", frequency);
  a.Field("frequencyEnd", frequencyEnd);
  a.Field("duty", duty);
  a.Field("volume", volume);
  a.Field("start", start);
  a.Field("duration", duration);
  a.Field("vibratoDepth", vibratoDepth);
  a.Field("vibratoRate", vibratoRate);
  a.Field("envelope", envelope);
}

void SoundEffectDef::Fields(Archive& a) {
  a.Field("volume", volume);
  a.Field("voices", voices);
}

void MusicTrack::Fields(Archive& a) {
  a.Field("wave", wave);
  a.Field("volume", volume);
  a.Field("duty", duty);
  a.Field("gate", gate);
  a.Field("envelope", envelope);
  a.Field("notes", notes);
}

void MusicDef::Fields(Archive& a) {
  a.Field("tempo", tempo);
  a.Field("volume", volume);
  a.Field("tracks", tracks);
}

// Stops at the first bad word, with the notes before it left in out. The index in the message
// counts from 1 and includes rests.
bool ParseNotes(const std::string& text, std::vector<Note>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  int index = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string word = text.substr(i, end - i);
    i = end;
    ++index;
    auto fail = [&](const std::string& why) {
      error = "note " + std::to_string(index) + " '" + word + "': " + why;
      return false;
    };
    Note note;
    std::string pitch = word;
    size_t slash = word.find('/');
    if (slash != std::string::npos) {
      pitch = word.substr(0, slash);
      std::string beats = word.substr(slash + 1);
      char* stop = nullptr;
      note.beats = std::strtof(beats.c_str(), &stop);
      // Written as !(x > 0) so that NaN, which strtof accepts, is refused too.
      if (beats.empty() || *stop != '\0' || !(note.beats > 0)) {
        return fail("the beats after '/' must be a number above 0");
      }
    }
    if (pitch == "R") {
      out.push_back(note);
      continue;
    }
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pitch.empty() || pitch[0] < 'A' || pitch[0] > 'G') {
      return fail("expects a note A to G (with # or b and an octave) or R");
    }
    int semitone = kSemitone[pitch[0] - 'A'];
    size_t p = 1;
    if (p < pitch.size() && (pitch[p] == '#' || pitch[p] == 'b')) {
      semitone += pitch[p] == '#' ? 1 : -1;
      ++p;
    }
    // Exactly one digit must end the word, so C10 is refused.
    if (p >= pitch.size() || p + 1 < pitch.size() ||
        !std::isdigit(static_cast<unsigned char>(pitch[p]))) {
      return fail("expects one octave digit after the note name");
    }
    int octave = pitch[p] - '0';
    // A4 gives 12 * 5 + 9 = 69, which is 440 Hz; Cb4 gives 60 - 1 = 59, the same as B3.
    int midi = 12 * (octave + 1) + semitone;
    note.frequency = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    out.push_back(note);
  }
  return true;
}

std::vector<float> SynthesizeEffect(const SoundEffectDef& def, int sampleRate) {
  float length = 0;
  for (const Voice& v : def.voices) {
    length = std::max(length, v.start + v.duration + v.envelope.release);
  }
  auto total = static_cast<size_t>(std::ceil(length * static_cast<float>(sampleRate)));
  std::vector<float> out(total, 0.0f);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  for (const Voice& v : def.voices) {
    // Phase is summed sample by sample rather than computed as f * t, so a sliding frequency bends
    // the wave without jumps.
    float phase = 0;
    NoiseSource noise;
    auto first = static_cast<size_t>(v.start * static_cast<float>(sampleRate));
    for (size_t n = first; n < total; ++n) {
      float t = static_cast<float>(n - first) * dt;
      float level = v.envelope.Level(t, v.duration);
      // The level is also 0 at the start of an attack, so silence ends the voice only past its
      // duration.
      if (level <= 0 && t > v.duration) break;
      float progress = v.duration > 0 ? std::min(1.0f, t / v.duration) : 1;
      float f = v.frequency;
      if (v.frequencyEnd > 0 && v.frequency > 0) {
        // From 400 to 100 Hz, halfway is 400 * 0.25^0.5 = 200 Hz, one octave down.
        f = v.frequency * std::pow(v.frequencyEnd / v.frequency, progress);  // even in pitch
      }
      if (v.vibratoDepth != 0 && v.vibratoRate > 0) {
        f *= std::pow(2.0f, v.vibratoDepth / 12.0f * std::sin(kTwoPi * v.vibratoRate * t));
      }
      float sample;
      if (v.wave == Waveform::Noise) {
        sample = noise.Next(f * dt);
      } else {
        sample = Oscillator(v.wave, phase, v.duty);
        phase += f * dt;
        phase -= std::floor(phase);
      }
      out[n] += sample * level * v.volume;
    }
  }
  for (float& s : out) s = Limit(s * def.volume);
  return out;
}

bool SynthesizeMusic(const MusicDef& def, int sampleRate, std::vector<float>& out,
                     std::string& error) {
  const float beat = 60.0f / std::max(1.0f, def.tempo);
  std::vector<std::vector<Note>> tracks(def.tracks.size());
  float length = 0;
  // All tracks are parsed before any sound is made: the wrapping below needs the loop length, and
  // a bad note returns with out untouched.
  for (size_t i = 0; i < def.tracks.size(); ++i) {
    std::string why;
    if (!ParseNotes(def.tracks[i].notes, tracks[i], why)) {
      error = "tracks[" + std::to_string(i) + "].notes: " + why;
      return false;
    }
    float beats = 0;
    for (const Note& n : tracks[i]) beats += n.beats;
    length = std::max(length, beats * beat);
  }
  auto total = static_cast<size_t>(std::ceil(length * static_cast<float>(sampleRate)));
  out.assign(total, 0.0f);
  if (total == 0) return true;
  const float dt = 1.0f / static_cast<float>(sampleRate);
  for (size_t i = 0; i < def.tracks.size(); ++i) {
    const MusicTrack& track = def.tracks[i];
    float at = 0;
    // Kept across the track's notes, so each noise note carries on the sequence instead of
    // repeating it.
    NoiseSource noise;
    for (const Note& note : tracks[i]) {
      float seconds = note.beats * beat;
      if (note.frequency > 0) {
        float gate = seconds * Clamp01(track.gate);
        float sounding = gate + track.envelope.release;
        auto first = static_cast<size_t>(at * static_cast<float>(sampleRate));
        auto count = static_cast<size_t>(sounding * static_cast<float>(sampleRate));
        float phase = 0;
        for (size_t k = 0; k < count; ++k) {
          float t = static_cast<float>(k) * dt;
          float s = track.wave == Waveform::Noise ? noise.Next(note.frequency * dt)
                                                  : Oscillator(track.wave, phase, track.duty);
          phase += note.frequency * dt;
          phase -= std::floor(phase);
          out[(first + k) % total] += s * track.envelope.Level(t, gate) * track.volume;
        }
      }
      // Rests move the time on as well. The release does not count, so a long tail overlaps the
      // next note.
      at += seconds;
    }
  }
  for (float& s : out) s = Limit(s * def.volume);
  return true;
}

}  // namespace engine
