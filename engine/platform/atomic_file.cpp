#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

#include "engine/log/log.h"

namespace engine::platform {

namespace fs = std::filesystem;

namespace {

// Far more moved-aside copies than any player will collect; stops a runaway loop.
constexpr int kMaxMovedAside = 10000;

std::string Reason(int err) { return std::strerror(err); }

FileResult Failure(std::string_view action, const fs::path& path, int err) {
  return {fmt::format("cannot {} '{}': {}", action, path.string(), Reason(err))};
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a finished rename durable. Some file systems refuse fsync on a folder; the rename has
// happened either way, so that is not reported.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Points BackupPath(path) at the current content of `path`. A hard link costs no copy and no
// flush (the data is already on disk); file systems without links get a copy.
void KeepBackup(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  fs::path backup = BackupPath(path);
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
    Log::Warningf("cannot replace the backup '{}': {}", backup.string(), Reason(errno));
    return;
  }
  if (::link(path.c_str(), backup.c_str()) == 0) return;
  TextResult old = ReadTextFile(path);
  FileResult copied = old.ok() ? WriteFileAtomic(backup, old.text) : FileResult{old.error};
  if (!copied.ok()) Log::Warningf("no backup kept for '{}': {}", path.string(), copied.error);
}

// True when `accept` took the file. A file that exists but is unusable is moved aside.
bool TryLoad(const fs::path& path, const std::function<std::string(const std::string&)>& accept,
             bool& rejectedAny) {
  TextResult read = ReadTextFile(path);
  if (read.missing) return false;
  std::string why = read.ok() ? accept(read.text) : read.error;
  if (why.empty()) return true;
  rejectedAny = true;
  PathResult moved = MoveAside(path);
  if (moved.ok()) {
    Log::Warningf("'{}' is unusable ({}); moved it to '{}'", path.string(), why,
                  moved.path.string());
  } else {
    Log::Errorf("'{}' is unusable ({}) and could not be moved aside: {}", path.string(), why,
                moved.error);
  }
  return false;
}

}  // namespace

FileResult WriteFileAtomic(const fs::path& path, std::string_view text, WriteOptions options) {
  std::string temp = path.string() + ".tmp-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    return {fmt::format("cannot write '{}': cannot create a temporary file in '{}': {}",
                        path.string(), FolderOf(path).string(), Reason(errno))};
  }
  auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Failure("write", path, err);
  };
  if (!WriteAll(fd, text)) return abandon(errno);
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Failure("write", path, err);
  }
  if (options.keepBackup) KeepBackup(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Failure("replace", path, err);
  }
  SyncFolder(FolderOf(path));
  return {};
}

TextResult ReadTextFile(const fs::path& path) {
  TextResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
    result.missing = errno == ENOENT || errno == ENOTDIR;
    result.error = Failure("read", path, errno).error;
    return result;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    result.error = Failure("read", path, EISDIR).error;
    return result;
  }
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = Failure("read", path, errno).error;
      result.text.clear();
      break;
    }
    result.text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

fs::path BackupPath(const fs::path& path) {
  fs::path backup = path;
  backup += ".bak";
  return backup;
}

PathResult MoveAside(const fs::path& path) {
  for (int n = 1; n <= kMaxMovedAside; ++n) {
    fs::path candidate = path;
    candidate += fmt::format(".corrupt-{}", n);
    struct stat st;
    if (::lstat(candidate.c_str(), &st) == 0) continue;
    // link() refuses an existing name, so even a name taken since the check is never replaced.
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return {candidate, {}};
      int err = errno;
      ::unlink(candidate.c_str());
      return {{}, Failure("move aside", path, err).error};
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return {{}, Failure("move aside", path, ENOENT).error};
    // No hard links here (or `path` is a folder): the check above has to do.
    if (::rename(path.c_str(), candidate.c_str()) == 0) return {candidate, {}};
    return {{}, Failure("move aside", path, errno).error};
  }
  return {{},
          fmt::format("cannot move aside '{}': every name up to '.corrupt-{}' is taken",
                      path.string(), kMaxMovedAside)};
}

LoadSource LoadRecoverable(const fs::path& path,
                           const std::function<std::string(const std::string& text)>& accept) {
  bool rejectedAny = false;
  if (TryLoad(path, accept, rejectedAny)) return LoadSource::File;
  fs::path backup = BackupPath(path);
  if (TryLoad(backup, accept, rejectedAny)) {
    Log::Warningf("'{}' restored from its backup '{}'", path.string(), backup.string());
    return LoadSource::Backup;
  }
  if (rejectedAny) Log::Warningf("no usable copy of '{}'; starting from defaults", path.string());
  return LoadSource::None;
}

}  // namespace engine::platform
