// Temp-file-and-rename writes on POSIX: the rename is the commit point, the fsyncs make the
// commit survive a power cut.
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace vx {
namespace {

void SetError(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Writes all of `bytes`, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes, int* err) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Unique within the process (counter) and across processes (pid); O_EXCL guards the rest.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                           "-" + std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& pathIn, std::string_view bytes, std::string* error) {
  if (pathIn.empty() || !pathIn.has_filename()) {
    SetError(error, "cannot write '" + pathIn.string() + "': not a file name");
    return false;
  }
  // A bare file name means the current folder; parent_path() would be empty.
  const std::filesystem::path path = pathIn.has_parent_path() ? pathIn : std::filesystem::path(".") / pathIn;
  const std::filesystem::path folder = path.parent_path();

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "cannot create folder '" + folder.string() + "' for '" + path.string() + "': " + ec.message());
    return false;
  }

  const std::filesystem::path temp = TempPathFor(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create temp file for '" + path.string() + "': " + ErrnoText(errno));
    return false;
  }

  auto fail = [&](const std::string& what, int err) {
    ::unlink(temp.c_str());
    SetError(error, "cannot write '" + path.string() + "': " + what + ": " + ErrnoText(err));
    return false;
  };

  // Keep the permissions of the file being replaced (a user may have restricted them).
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  int err = 0;
  if (!WriteAll(fd, bytes, &err)) {
    ::close(fd);
    return fail("write", err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    return fail("fsync", err);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);

  // Makes the rename itself durable. Some file systems refuse fsync on folders; the new content
  // is in place by now, so that refusal is not reported as a failed write.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open '" + path.string() + "': " + ErrnoText(errno));
    return std::nullopt;
  }
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;  // e.g. EISDIR when the path is a folder
      ::close(fd);
      SetError(error, "cannot read '" + path.string() + "': " + ErrnoText(err));
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

}  // namespace vx
