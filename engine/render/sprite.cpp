/*
 * Turns text sprite files into sprites and registers them as assets. LoadSprites finds the files,
 * ParseSprite reads each one, and RegisterSprite hands the result to the asset database. Parsing
 * first sorts lines into sections, collecting palette entries and rows, then checks frame sizes
 * and turns rows into pixels. Problems are appended to a shared list and parsing goes on where it
 * can, so one run may report several.
 */
#include "engine/render/sprite.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/asset_database.h"

namespace engine {

// In a three-frame sprite, index 7 gives frame 2 and -1 gives frame 0. The inner max keeps the
// clamp's upper bound from falling below its lower one; there must still be at least one frame to
// return.
const SpriteFrame& Sprite::frame(int index) const {
  int last = static_cast<int>(frames.size()) - 1;
  return frames[std::clamp(index, 0, std::max(last, 0))];
}

// Makes a single unnamed frame. Unlike ParseSprite, it does not check the pivot against the image
// size.
std::unique_ptr<Sprite> Sprite::FromImage(std::string name, const platform::Image& image,
                                          Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  sprite->width = image.width;
  sprite->height = image.height;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->frames.push_back({"", image});
  return sprite;
}

namespace {

// Definition is tracked apart from the colour, because four zero bytes are also a valid, fully
// transparent colour.
struct PaletteEntry {
  bool defined = false;
  uint8_t rgba[4] = {0, 0, 0, 0};
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure some channels may already be written, so the caller must drop the colour.
bool ParseColour(std::string_view text, uint8_t out[4]) {
  if (text == "transparent" || text == "clear") {
    out[0] = out[1] = out[2] = out[3] = 0;
    return true;
  }
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  out[3] = 255;
  // Seven characters give three rounds and keep the alpha of 255 set above; nine give a fourth
  // round that replaces it. In "#FF8000" the second pair gives 8 * 16 + 0 = 128.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = Hex(text[1 + i * 2]), lo = Hex(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

// Strips '\r' too, so files with Windows line endings parse the same.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Runs of spaces and tabs count as one separator, so no word is empty. The words are views into s,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The copy supplies the terminating null strtof needs. The whole word must be consumed, so "8px"
// fails, though out is written even then.
bool ParseFloat(std::string_view s, float& out) {
  std::string copy(s);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end && *end == '\0' && !copy.empty();
}

}  // namespace

std::unique_ptr<Sprite> ParseSprite(std::string_view text, const std::string& fileName,
                                    std::string name, std::vector<std::string>& errors) {
  // The list may already hold problems from other files, so success is judged by whether it grew.
  size_t errorsBefore = errors.size();
  auto error = [&](int line, const std::string& message) {
    errors.push_back(fmt::format("{}:{}: {}", fileName, line, message));
  };

  // One slot per ASCII code, so keys of 128 and up must be refused before indexing.
  std::array<PaletteEntry, 128> palette{};
  palette['.'].defined = true;  // '.' is transparent unless redefined

  enum class Section { Header, Palette, Frame } section = Section::Header;
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::move(name);
  // 'center' and 'bottom' need the final size and are resolved at the end; an empty word means two
  // numbers were given.
  std::string pivotWord = "center";
  bool pivotGiven = false;
  int pivotLine = 0;
  // Entry f of each of these lists belongs to frame f of the sprite. The line numbers let the
  // later size checks point at the source.
  std::vector<std::vector<std::string>> rows;  // per frame
  std::vector<int> frameLines;
  std::vector<std::vector<int>> rowLines;

  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    // The last line has no newline, so its end is the text size and this steps beyond it, which
    // ends the loop. Text ending in a newline yields one more, empty line.
    pos = end + 1;
    ++lineNumber;
    // Lines starting with '#' are comments in every section, which is why '#' is refused as a
    // palette key: a row beginning with it would vanish.
    if (line.empty() || line[0] == '#') {
      if (pos > text.size()) break;
      continue;
    }
    std::vector<std::string_view> words = Words(line);
    std::string_view head = words[0];
    // Keywords are tested before section content, so a pixel row reading just "palette" or "frame"
    // starts a section. In contrast, pivot and ppu are keywords only in the header.
    if (head == "palette" && words.size() == 1) {
      section = Section::Palette;
    } else if (head == "frame" && words.size() <= 2) {
      section = Section::Frame;
      rows.emplace_back();
      rowLines.emplace_back();
      frameLines.push_back(lineNumber);
      sprite->frames.push_back({words.size() == 2 ? std::string(words[1]) : std::string(), {}});
    } else if (head == "pivot" && section == Section::Header) {
      pivotGiven = true;
      pivotLine = lineNumber;
      if (words.size() == 2 && (words[1] == "center" || words[1] == "bottom")) {
        pivotWord = std::string(words[1]);
      } else if (words.size() == 3 && ParseFloat(words[1], sprite->pivot.x) &&
                 ParseFloat(words[2], sprite->pivot.y)) {
        pivotWord.clear();
      } else {
        error(lineNumber,
              "pivot expects 'center', 'bottom' or two numbers (pixels from the "
              "bottom-left corner)");
      }
    } else if (head == "ppu" && section == Section::Header) {
      float ppu = 0;
      if (words.size() != 2 || !ParseFloat(words[1], ppu) || ppu <= 0) {
        error(lineNumber, "ppu expects a number of pixels per world unit above 0");
      } else {
        sprite->pixelsPerUnit = ppu;
      }
    } else if (section == Section::Palette) {
      if (words.size() != 2 || words[0].size() != 1) {
        error(lineNumber, fmt::format("palette entry '{}' should be one character and a colour "
                                      "(#RRGGBB, #RRGGBBAA or transparent)",
                                      line));
        continue;
      }
      auto key = static_cast<unsigned char>(words[0][0]);
      if (key >= 128 || key == '#') {
        error(lineNumber, fmt::format("'{}' cannot be a palette key (use a printable ASCII "
                                      "character other than '#')",
                                      words[0]));
        continue;
      }
      PaletteEntry& entry = palette[key];
      // '.' starts out defined, so it is exempt from the duplicate check and can be given a
      // colour.
      if (entry.defined && key != '.') {
        error(lineNumber, fmt::format("palette key '{}' is defined twice", words[0]));
        continue;
      }
      if (!ParseColour(words[1], entry.rgba)) {
        error(lineNumber,
              fmt::format("bad colour '{}' (use #RRGGBB, #RRGGBBAA or transparent)", words[1]));
        continue;
      }
      entry.defined = true;
    } else if (section == Section::Frame && words.size() == 1) {
      rows.back().emplace_back(line);
      rowLines.back().push_back(lineNumber);
    } else {
      error(lineNumber, fmt::format("unexpected '{}' (expected pivot, ppu, palette, frame or "
                                    "rows of palette keys)",
                                    line));
    }
    if (pos > text.size()) break;
  }

  if (sprite->frames.empty()) {
    error(lineNumber, "no frames (add 'frame' followed by rows of palette keys)");
    return nullptr;
  }
  int width = -1, height = -1;
  for (size_t f = 0; f < rows.size(); ++f) {
    if (rows[f].empty()) {
      error(frameLines[f], fmt::format("frame {} has no rows", f));
      continue;
    }
    // The first frame that has rows sets the size the others must match.
    if (height < 0) {
      height = static_cast<int>(rows[f].size());
      width = static_cast<int>(rows[f][0].size());
    }
    if (static_cast<int>(rows[f].size()) != height) {
      error(frameLines[f], fmt::format("frame {} has {} rows, expected {} like frame 0", f,
                                       rows[f].size(), height));
      continue;
    }
    platform::Image& image = sprite->frames[f].pixels;
    image.Resize(width, height);
    for (int y = 0; y < height; ++y) {
      const std::string& row = rows[f][y];
      if (static_cast<int>(row.size()) != width) {
        error(rowLines[f][y], fmt::format("row has {} pixels, expected {}", row.size(), width));
        continue;
      }
      for (int x = 0; x < width; ++x) {
        auto key = static_cast<unsigned char>(row[x]);
        // Stops at the first unknown key, so a bad row adds one error, not one per pixel.
        if (key >= 128 || !palette[key].defined) {
          error(rowLines[f][y], fmt::format("column {}: '{}' is not in the palette", x + 1,
                                            static_cast<char>(key)));
          break;
        }
        // Text rows and image rows both run top down, so y needs no flipping.
        std::copy_n(palette[key].rgba, 4, image.At(x, y));
      }
    }
  }
  // With no new errors, every frame had rows, so width and height are no longer -1 below.
  if (errors.size() != errorsBefore) return nullptr;
  sprite->width = width;
  sprite->height = height;
  // A 5x8 sprite with 'center' gets pivot (2.5, 4). Numeric pivots may lie on the edge: x 5 passes
  // here, x 6 does not.
  if (pivotWord == "center") {
    sprite->pivot = {width / 2.0f, height / 2.0f};
  } else if (pivotWord == "bottom") {
    sprite->pivot = {width / 2.0f, 0};
  } else if (pivotGiven && (sprite->pivot.x < 0 || sprite->pivot.x > width || sprite->pivot.y < 0 ||
                            sprite->pivot.y > height)) {
    error(pivotLine, fmt::format("pivot ({}, {}) lies outside the {}x{} sprite", sprite->pivot.x,
                                 sprite->pivot.y, width, height));
    return nullptr;
  }
  return sprite;
}

bool RegisterSprite(std::unique_ptr<Sprite> sprite, const std::string& source,
                    std::vector<std::string>& errors) {
  // Copied first, because the sprite is moved away in the next call and the error still needs its
  // name.
  std::string name = sprite->name;
  if (!Assets().Add<Sprite>(name, std::move(sprite))) {
    errors.push_back(fmt::format("{}: a sprite named '{}' already exists", source, name));
    return false;
  }
  return true;
}

int LoadSprites(const std::string& contentDir, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(contentDir) / "sprites";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.push_back(fmt::format("{}: no sprite folder", dir.string()));
    return 0;
  }
  std::vector<fs::path> files;
  // The walk stops at the first directory error reported through ec; files found by then are still
  // loaded.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".sprite") files.push_back(it->path());
  }
  // Directory order is unspecified. Sorting makes the load order repeatable, and with it which of
  // two files with the same name wins.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      errors.push_back(fmt::format("{}: cannot read the file", file.string()));
      continue;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The name leaves out the folder, so a/x.sprite and b/x.sprite clash and the second is
    // refused.
    auto sprite = ParseSprite(buffer.str(), file.string(), file.stem().string(), errors);
    if (sprite && RegisterSprite(std::move(sprite), file.string(), errors)) ++loaded;
  }
  return loaded;
}

}  // namespace engine
