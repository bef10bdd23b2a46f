#include "common/dos_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {
namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
constexpr std::uint32_t kStoredBits = kAttributeHidden | kAttributeSystem | kAttributeArchive;

// "0x20", possibly followed by a NUL and more (newer Samba appends a binary record).
std::optional<std::uint32_t> parseStored(std::string_view text) {
  if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
  std::uint32_t value = 0;
  std::size_t i = 2;
  for (; i < text.size() && text[i] != '\0'; ++i) {
    char c = text[i];
    int digit = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
    if (digit < 0 || i >= 10) return std::nullopt;
    value = value * 16 + std::uint32_t(digit);
  }
  if (i == 2) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> storedBits(const std::filesystem::path& path) {
  char buffer[256];
  ssize_t n = ::lgetxattr(path.c_str(), kXattrName, buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  return parseStored(std::string_view(buffer, std::size_t(n)));
}

bool setWritable(const std::filesystem::path& path, bool writable) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  mode = writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
  return mode == (st.st_mode & 07777) || ::chmod(path.c_str(), mode) == 0;
}

bool storeBits(const std::filesystem::path& path, std::uint32_t bits) {
  const bool hadRecord = storedBits(path).has_value();
  // Without a record the file already reads as archived; no need to add one.
  if (!hadRecord && bits == kAttributeArchive) return true;
  char text[16];
  int len = std::snprintf(text, sizeof text, "0x%x", unsigned(bits));
  return ::setxattr(path.c_str(), kXattrName, text, std::size_t(len), 0) == 0;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  bool close() {
    if (fd_ < 0) return true;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

bool copyContents(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buffer.data() + done, std::size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

std::optional<std::uint32_t> dosAttributes(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  const bool directory = S_ISDIR(st.st_mode);
  std::uint32_t attributes = directory ? kAttributeDirectory : 0;
  if (!(st.st_mode & S_IWUSR)) attributes |= kAttributeReadOnly;
  if (auto stored = storedBits(path)) {
    attributes |= *stored & kStoredBits;
  } else if (!directory) {
    attributes |= kAttributeArchive;
  }
  return attributes;
}

bool setDosAttributes(const std::filesystem::path& path, std::uint32_t attributes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  // A link has no attributes of its own here; changing them would change the file it
  // points to, which may lie anywhere.
  if (S_ISLNK(st.st_mode)) return true;
  if (!setWritable(path, !(attributes & kAttributeReadOnly))) return false;
  return storeBits(path, attributes & kStoredBits);
}

bool setArchiveOnly(const std::filesystem::path& path) {
  return setDosAttributes(path, kAttributeArchive);
}

bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  Fd out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.get() < 0) return false;
  bool ok = copyContents(in.get(), out.get()) && ::fchmod(out.get(), st.st_mode & 07777) == 0 &&
            ::fsync(out.get()) == 0;
  ok = out.close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace morvanta
