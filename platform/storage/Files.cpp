/*
 * Replaces, reads, maps and sets aside whole files, reporting failures as text through an optional
 * `error`. Writes go through AtomicWriter: its constructor opens a temporary file beside the
 * target, Write fills it, and Commit flushes it and hands it to CommitTemporary for the rename.
 * KeepCopyAside takes the same route with its own descriptors, so both leave the same kind of
 * leftover after a crash, which IsTemporary recognises. The POSIX paths share one concern: errno
 * must be turned into text, or saved, before any cleanup call can change it.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <utility>

namespace plat::Files {

namespace {
void SetError(std::string* error, const std::string& what) {
  if (error) *error = what;
}

std::string ErrnoText(const std::filesystem::path& path, const char* action) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

// One write may take only part of the data: if 4 of 10 bytes go, the loop moves `data` on by 4 and
// tries the other 6. On failure errno is left for the caller's message.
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

constexpr const char* kTemporaryMark = ".tmp-";

// A fresh number from the operating system each time: no generator kept between writes, so
// writes from any thread or engine context never share one.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  // The remainder keeps the number to nine digits at most.
  const unsigned number = std::random_device{}() % 1000000000;
  // "pots.json" becomes ".pots.json.tmp-42". Staying in the target's folder keeps both names on
  // one file system, which rename needs. IsTemporary parses this form, so the two must change
  // together.
  return path.parent_path() / ("." + path.filename().string() + kTemporaryMark + std::to_string(number));
}
// Renames a written and flushed temporary file over `path`, and flushes the folder so that the
// rename itself reaches the disk.
bool CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path, std::string* error) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // The message is built before unlink, which could overwrite errno.
    SetError(error, ErrnoText(path, "cannot replace"));
    ::unlink(temporary.c_str());
    return false;
  }
  // A bare file name has no parent path, so its folder is the current one. By now the new file is
  // already in place, so a folder that cannot be opened does not turn the result into a failure.
  const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
}  // namespace

// Exactly what TemporaryBeside makes: "." + a name + ".tmp-" + digits.
bool MayExist(const std::filesystem::path& path) {
  std::error_code ec;  // set for a missing file too, so the type alone tells
  // The link itself is examined, not its target, so a dangling symbolic link counts as present.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool IsTemporary(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const size_t mark = name.rfind(kTemporaryMark);
  // The last mark counts, since the saved name may contain one too. It must start at index 2 or
  // later, leaving at least one character of name after the dot: ".a.tmp-7" passes, ".tmp-7" does
  // not.
  if (!name.starts_with('.') || mark == std::string::npos || mark < 2) return false;
  const std::string_view digits = std::string_view(name).substr(mark + std::strlen(kTemporaryMark));
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Failure does not throw: it is kept in error_, where ok, Write and Commit find it. The error from
// making the folder is not looked at, because the open below then fails and gives a reason.
AtomicWriter::AtomicWriter(const std::filesystem::path& path) : path_(path), temporary_(TemporaryBeside(path)) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // O_EXCL refuses a name that already exists, so two writers that drew the same number cannot
  // share one file.
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) error_ = ErrnoText(temporary_, "cannot create");
}

// A descriptor still open means the file was never handed to CommitTemporary, so the temporary
// goes. Commit sets fd_ to -1, and then there is nothing here to undo.
AtomicWriter::~AtomicWriter() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

bool AtomicWriter::Write(const void* data, size_t size) {
  if (!ok()) return false;
  if (!WriteAll(fd_, static_cast<const char*>(data), size)) error_ = ErrnoText(temporary_, "cannot write");
  return ok();
}

bool AtomicWriter::Commit(std::string* error) {
  // The data has to reach the disk before the rename does, or a crash could leave the new name on
  // incomplete contents.
  if (ok() && ::fsync(fd_) != 0) error_ = ErrnoText(temporary_, "cannot write");
  if (!ok()) {
    SetError(error, error_);
    return false;
  }
  ::close(std::exchange(fd_, -1));
  // From here the temporary file is CommitTemporary's to remove if the rename fails, as the
  // destructor no longer acts.
  return CommitTemporary(temporary_, path_, error);
}

bool WriteBytesAtomic(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
  AtomicWriter out(path);
  // The result can be ignored: a failure stays in the writer and Commit returns it.
  out.Write(data, size);
  return out.Commit(error);
}

bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return WriteBytesAtomic(path, text.data(), text.size(), error);
}

bool WriteBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteBytesAtomic(path, bytes.data(), bytes.size(), error);
}

template <class Container>
static std::optional<Container> ReadWhole(const std::filesystem::path& path, std::string* error, size_t maxBytes) {
  std::error_code ec;
  // Checked before the stream is opened, since opening a pipe would wait for a writer. Links are
  // followed, so a link to a regular file is accepted.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) {
    SetError(error, "cannot open " + path.string() + ": " + ec.message());
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    SetError(error, "cannot read " + path.string() + ": it is not a regular file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, ErrnoText(path, "cannot open"));
    return std::nullopt;
  }
  Container out;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size > 0 && uintmax_t(size) > maxBytes) {
    SetError(error,
             path.string() + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may have");
    return std::nullopt;
  }
  if (size > 0) {
    in.seekg(0, std::ios::beg);
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    // Cut to the bytes that really arrived, or the tail would be filler zeros.
    out.resize(size_t(in.gcount()));  // a file that shrank while read
  }
  // A short read sets the end and fail bits but not the bad bit, so a file that shrank is returned
  // as far as it went.
  if (in.bad()) {
    SetError(error, ErrnoText(path, "cannot read"));
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error, size_t maxBytes) {
  return ReadWhole<std::string>(path, error, maxBytes);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error, size_t maxBytes) {
  return ReadWhole<std::vector<uint8_t>>(path, error, maxBytes);
}

bool IsReadableFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a pipe is not waited on
  if (fd < 0) {
    SetError(error, ErrnoText(path, "cannot open"));
    return false;
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  if (!regular) SetError(error, "cannot read " + path.string() + ": it is not a regular file");
  return regular;
}

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string* error) {
  // Not blocking: opening a pipe would otherwise wait for a writer before it could be refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, ErrnoText(path, "cannot open"));
    return std::nullopt;
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // mmap refuses a length of zero, so an empty file is never passed to it and gets its own message
  // below.
  void* data = regular && info.st_size > 0 ? ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  const int mapError = errno;
  ::close(fd);  // the mapping keeps the file
  // This test comes before the one for MAP_FAILED, because `data` has that value here too, without
  // mmap having run or set errno.
  if (!regular || info.st_size == 0) {
    SetError(error, "cannot read " + path.string() + (regular ? ": it is empty" : ": it is not a regular file"));
    return std::nullopt;
  }
  if (data == MAP_FAILED) {
    // ErrnoText reads errno, so the value from mmap is put back after close.
    errno = mapError;
    SetError(error, ErrnoText(path, "cannot map"));
    return std::nullopt;
  }
  return MappedFile(data, size_t(info.st_size));
}

// The source is left with a null pointer, which its destructor takes as nothing to unmap; each
// mapping is thus released once.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    if (data_) ::munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

namespace {
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}
}  // namespace

namespace {
// "<name>.damaged-YYYYMMDD-HHMMSS" beside the file, or with "-2", "-3"... when that is taken.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path, std::string* error) {
  const std::string stem = path.string() + ".damaged-" + Timestamp();
  std::error_code ec;
  std::filesystem::path aside = stem;
  // The plain name is tried first, then "-2" up to "-1000". A failed existence check also enters
  // the loop and ends it with an error, rather than passing for a free name.
  for (int n = 2; std::filesystem::exists(aside, ec) || ec; ++n) {
    if (ec || n > 1000) {
      SetError(error, "no free name beside " + path.string() + (ec ? ": " + ec.message() : ""));
      return std::nullopt;
    }
    aside = stem + "-" + std::to_string(n);
  }
  return aside;
}

// Copies an open file into `to`, chunk by chunk, so a large file costs no memory.
bool CopyAll(int from, int to) {
  char buffer[64 << 10];
  while (true) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteAll(to, buffer, size_t(n))) return false;
  }
}
}  // namespace

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string* error) {
  std::optional<std::filesystem::path> aside = FreeAsideName(path, error);
  if (!aside) return std::nullopt;
  std::error_code ec;
  // A rename would silently replace a file already at the new name, hence the search for a free
  // one first.
  std::filesystem::rename(path, *aside, ec);
  if (ec) {
    SetError(error, "cannot rename " + path.string() + ": " + ec.message());
    return std::nullopt;
  }
  return aside;
}

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string* error) {
  // Not blocking: a pipe in the file's place would otherwise wait for a writer.
  const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (source < 0) {
    SetError(error, ErrnoText(path, "cannot open"));
    return std::nullopt;
  }
  struct stat info {};
  // The open descriptor is examined rather than the path, so the file checked is the very one that
  // gets copied.
  if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(source);
    SetError(error, "cannot copy " + path.string() + ": it is not a regular file");
    return std::nullopt;
  }
  std::optional<std::filesystem::path> aside = FreeAsideName(path, error);
  if (!aside) {
    ::close(source);
    return std::nullopt;
  }
  // Named after the copy, not the damaged file, and in the form that IsTemporary accepts, so a
  // leftover can be swept later.
  const std::filesystem::path temporary = TemporaryBeside(*aside);
  const int copy = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (copy < 0) {
    ::close(source);
    SetError(error, ErrnoText(temporary, "cannot create"));
    return std::nullopt;
  }
  const bool copied = CopyAll(source, copy) && ::fsync(copy) == 0;
  // Built before the closes and the unlink below, which may change errno.
  const std::string copyError = copied ? "" : ErrnoText(temporary, "cannot copy into");
  ::close(copy);
  ::close(source);
  if (!copied) {
    ::unlink(temporary.c_str());
    SetError(error, copyError);
    return std::nullopt;
  }
  if (!CommitTemporary(temporary, *aside, error)) return std::nullopt;
  return aside;
}

}  // namespace plat::Files
