#pragma once
// Files. Every write replaces the file atomically: a temporary file in the same folder is
// written, flushed and renamed over the old one, so a crash leaves old or new, never torn.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::Files {

bool WriteBytesAtomic(const std::filesystem::path& path, const void* data, size_t size, std::string* error = nullptr);
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
bool WriteBytesAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// The same replacement for output made piece by piece, too large to hold whole (an exported
// model): the pieces go to the temporary file as they come, and Commit flushes it and renames it
// over `path`. Until then `path` is untouched; a writer dropped uncommitted (a failure on the
// way, an exception) removes its temporary file.
//
//   Files::AtomicWriter out(path);
//   for (const Chunk& chunk : chunks) out.Write(chunk.data(), chunk.size());
//   if (!out.Commit(&error)) Debug::LogError(error);
class AtomicWriter {
 public:
  explicit AtomicWriter(const std::filesystem::path& path);
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // False from the first failure on; later writes are ignored and Commit says why.
  bool Write(const void* data, size_t size);
  bool ok() const { return error_.empty(); }
  // Puts the file in place: false, with the first failure's reason in `error`, when it cannot.
  bool Commit(std::string* error = nullptr);

 private:
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::string error_;
};
// Whether the file is the temporary file of an atomic write (".<name>.tmp-<n>"): one left behind
// by a crash mid-write is torn or unfinished, and holds nothing anyone saved.
bool IsTemporary(const std::filesystem::path& path);

// Whether something may stand at `path`, for a file that is often absent (a cache, a picture
// not made yet): false only when nothing does. Where it cannot be told (a symbolic link loop, a
// folder that may not be searched) it says true, so that the read which follows fails with the
// reason for the log instead of the file being passed over in silence. Never throws.
bool MayExist(const std::filesystem::path& path);

// Whether `path` is a regular file this process may open for reading, found without reading it
// (nor waiting on a pipe); the reason in `error` when not. For a caller that reads on another
// thread and must say at once why a file will not do.
bool IsReadableFile(const std::filesystem::path& path, std::string* error = nullptr);

// A regular file read whole. Nothing, with the reason in `error`, when it cannot be read, is
// not a regular file (a folder reads as endless on some file systems) or is larger than
// maxBytes, which is then refused unread.
inline constexpr size_t kNoSizeLimit = SIZE_MAX;
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* error = nullptr, size_t maxBytes = kNoSizeLimit);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, std::string* error = nullptr,
                                              size_t maxBytes = kNoSizeLimit);

// A regular file mapped read-only: its bytes come in from the page cache as they are first
// touched instead of being copied whole up front (a font of which a screen shows a few glyphs).
// The file must not shrink while mapped; meant for installed files such as the system's fonts.
class MappedFile {
 public:
  static std::optional<MappedFile> Open(const std::filesystem::path& path, std::string* error = nullptr);
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();
  const uint8_t* data() const { return static_cast<const uint8_t*>(data_); }
  size_t size() const { return size_; }

 private:
  MappedFile(void* data, size_t size) : data_(data), size_(size) {}
  void* data_ = nullptr;
  size_t size_ = 0;
};

// Renames a damaged file to "<name>.damaged-YYYYMMDD-HHMMSS" beside it ("-2", "-3"... when that
// name is taken), so a fresh file can take its place and nothing is lost. The new path, or
// nothing with the reason in `error`.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string* error = nullptr);
// The same name, but the damaged file is copied there (through a temporary file, flushed and
// renamed) and itself left in place: a crash at any moment leaves the file where it was, and the
// copy whole or not at all. Copied in chunks, so a large file costs no memory.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace plat::Files
