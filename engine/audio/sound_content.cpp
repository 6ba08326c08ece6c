/*
 * Turns each JSON sound definition into samples and registers them as a clip under the file's
 * stem. A file goes through parsing, a field check and synthesis; a problem at any of these steps
 * goes into one shared error list and skips that file only, so the rest still load.
 */
#include "engine/audio/sound_content.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/data/json_files.h"

namespace engine {

std::vector<std::string> LoadSoundContent(const std::filesystem::path& contentDir) {
  std::vector<std::string> errors;
  for (const auto& path : JsonFilesIn(contentDir / "sounds", false)) {
    std::string file = "sounds/" + path.filename().string();
    std::string name = path.stem().string();
    // Clips outlive worlds; a later install in the same run finds them made.
    if (Assets().Find<AudioClip>(name)) continue;
    nlohmann::json json;
    if (!ReadJsonFile(path, file, json, errors)) continue;
    std::string type = json.is_object() ? json.value("type", std::string()) : std::string();
    LoadContext context(file, &errors);
    Archive reader = Archive::Reader(json, context, "");
    // The list may already hold earlier files' problems, so only growth past this count marks this
    // file as bad.
    size_t before = errors.size();
    std::vector<float> samples;
    if (type == "SoundEffect") {
      SoundEffectDef def;
      def.Fields(reader);
      reader.CheckUnknownFields();
      if (def.voices.empty()) context.Error("voices", "a sound effect needs at least one voice");
      if (errors.size() == before) samples = SynthesizeEffect(def, AudioClip::kSampleRate);
    } else if (type == "Music") {
      MusicDef def;
      def.Fields(reader);
      reader.CheckUnknownFields();
      if (def.tracks.empty()) context.Error("tracks", "a tune needs at least one track");
      std::string error;
      // Notes are parsed only once the fields have read without errors. The message already starts
      // with a place such as "tracks[0].notes", hence the empty field name below.
      if (errors.size() == before &&
          !SynthesizeMusic(def, AudioClip::kSampleRate, samples, error)) {
        context.Error("", error);
      }
    } else {
      errors.push_back(file + ": \"type\" must be \"SoundEffect\" or \"Music\"");
      continue;
    }
    if (errors.size() != before) continue;
    Assets().Add<AudioClip>(name, std::make_unique<AudioClip>(name, std::move(samples)));
  }
  return errors;
}

}  // namespace engine
