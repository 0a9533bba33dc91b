#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace plat::Files {

namespace {
void SetError(std::string* error, const std::string& what) {
  if (error) *error = what;
}

std::string ErrnoText(const std::filesystem::path& path, const char* action) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  return path.parent_path() / ("." + path.filename().string() + ".tmp-" + std::to_string(rng() % 1000000000));
}
}  // namespace

bool WriteBytesAtomic(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temporary = TemporaryBeside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, ErrnoText(temporary, "cannot create"));
    return false;
  }
  const bool written = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : ErrnoText(temporary, "cannot write");
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    SetError(error, writeError);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    SetError(error, ErrnoText(path, "cannot replace"));
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return WriteBytesAtomic(path, text.data(), text.size(), error);
}

bool WriteBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteBytesAtomic(path, bytes.data(), bytes.size(), error);
}

template <class Container>
static std::optional<Container> ReadWhole(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, ErrnoText(path, "cannot open"));
    return std::nullopt;
  }
  Container out;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0) {
    in.seekg(0, std::ios::beg);
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
  }
  if (in.bad()) {
    SetError(error, ErrnoText(path, "cannot read"));
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error) {
  return ReadWhole<std::string>(path, error);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error) {
  return ReadWhole<std::vector<uint8_t>>(path, error);
}

}  // namespace plat::Files
