// Temp-file-and-rename writes on POSIX: the rename is the commit point, the fsyncs make the
// commit survive a power cut.
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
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

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; a regular file ignores the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    SetError(error, "cannot open '" + path.string() + "': " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int err = errno;
    ::close(fd);
    SetError(error, "cannot read '" + path.string() + "': " + ErrnoText(err));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    SetError(error, "cannot read '" + path.string() + "': " +
                        (S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file"));
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    SetError(error, "cannot read '" + path.string() + "': " + std::to_string(info.st_size) +
                        " bytes is more than the " + std::to_string(maxBytes) + " allowed");
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      SetError(error, "cannot read '" + path.string() + "': " + ErrnoText(err));
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
    if (content.size() > maxBytes) {  // grew while we read it
      ::close(fd);
      SetError(error, "cannot read '" + path.string() + "': more than the " + std::to_string(maxBytes) +
                          " bytes allowed");
      return std::nullopt;
    }
  }
  ::close(fd);
  return content;
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // ".NAME.tmp-PID-N", as TempPathFor makes them.
    if (name.size() < 2 || name[0] != '.') continue;
    const std::size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp == 0) continue;
    const std::string tail = name.substr(tmp + 5);
    const std::size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == tail.size() || dash > 9) continue;
    const std::string pidText = tail.substr(0, dash), counter = tail.substr(dash + 1);
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(pidText) || !digits(counter)) continue;
    const long pid = std::stol(pidText);
    if (pid <= 0 || pid == ::getpid()) continue;
    // ESRCH: no such process. EPERM means it runs under another user: not ours to judge.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code removeError;
    if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

}  // namespace vx
