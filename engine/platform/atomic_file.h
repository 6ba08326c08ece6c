#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

// Outcome of a file operation. `error` names the path and the system's reason; empty on success.
struct FileResult {
  std::string error;
  bool ok() const { return error.empty(); }
};

// A whole file's text, or why it could not be read.
struct TextResult {
  std::string text;
  std::string error;
  bool missing = false;  // the file does not exist, nor its folder (error is set as well)
  bool ok() const { return error.empty(); }
};

// A path produced by an operation (the data folder, the new name of a moved file).
struct PathResult {
  std::filesystem::path path;
  std::string error;
  bool ok() const { return error.empty(); }
};

struct WriteOptions {
  // Copy the file being replaced to BackupPath(path) first. A failed backup is logged as a
  // warning and does not stop the write: losing the new data would be worse than an old backup.
  bool keepBackup = false;
};

// Replaces the whole file so that a crash or a failed write never leaves a partial file: the text
// goes to a temporary file in the same folder, is flushed to disk, then renamed over `path`.
// On failure the old file is untouched and no temporary file is left behind.
FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                           WriteOptions options = {});

TextResult ReadTextFile(const std::filesystem::path& path);

// "<path>.bak": the previous good file kept by WriteFileAtomic.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Renames a bad file to "<path>.corrupt-<n>" with the first n naming no existing file, so earlier
// moved-aside files are never overwritten. Returns the new path.
PathResult MoveAside(const std::filesystem::path& path);

// Which copy LoadRecoverable accepted.
enum class LoadSource { None, File, Backup };

// Reads a file written with keepBackup. `accept` gets the text and returns an empty string when it
// took it, or why it rejected it (it must leave its target untouched when rejecting). A file that
// cannot be read or is rejected is moved aside with a log line naming it; then the backup is tried
// the same way (also when the file is missing, so progress survives a crash after a move-aside).
// Neither file existing is no error: LoadSource::None, without a message.
LoadSource LoadRecoverable(const std::filesystem::path& path,
                           const std::function<std::string(const std::string& text)>& accept);

}  // namespace engine::platform
