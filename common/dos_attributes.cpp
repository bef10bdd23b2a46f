#include "common/dos_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {
namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
// Wine takes only these from the record: archive it reports for every file anyway, and
// read-only it takes from the permissions.
constexpr std::uint32_t kStoredBits = kAttributeHidden | kAttributeSystem;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// "0x22": hexadecimal after "0x" up to the end or a NUL (newer Samba appends a binary
// record after one). Anything else carries no attributes.
std::optional<std::uint32_t> parseStored(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() <= 2 || !text.starts_with("0x")) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text.substr(2)) {
    const int digit = (c >= '0' && c <= '9')   ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + std::uint32_t(digit);
  }
  return value;
}

std::optional<std::uint32_t> storedBits(const std::filesystem::path& path) {
  char buffer[256];
  ssize_t n = ::lgetxattr(path.c_str(), kXattrName, buffer, sizeof buffer);
  if (n <= 0) return std::nullopt;
  return parseStored(std::string_view(buffer, std::size_t(n)));
}

// The process's file-creation mask, read without changing it.
mode_t creationMask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) return mode_t(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

// As Wine does it: read-only takes every write permission away; clearing it gives the owner
// read and write and the others write where they may read, within the creation mask.
bool setWritable(const std::filesystem::path& path, bool writable) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  if (!writable && S_ISDIR(st.st_mode)) return true;
  if (writable) {
    mode |= (S_IRUSR | S_IWUSR | ((mode & (S_IRGRP | S_IROTH)) >> 1)) & ~creationMask();
  } else {
    mode &= ~kAnyWrite;
  }
  return mode == (st.st_mode & 07777) || ::chmod(path.c_str(), mode) == 0;
}

// Wine keeps a record only for hidden or system files, and then with every bit it was given.
bool storeBits(const std::filesystem::path& path, std::uint32_t attributes) {
  if (!(attributes & kStoredBits)) {
    // Nothing to keep; a file system without the attribute has nothing to remove.
    ::removexattr(path.c_str(), kXattrName);
    return true;
  }
  char text[16];
  int len = std::snprintf(text, sizeof text, "0x%x", unsigned(attributes));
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
  std::uint32_t attributes = S_ISDIR(st.st_mode) ? kAttributeDirectory : kAttributeArchive;
  // Read-only only when nobody at all may write the file.
  if (!(st.st_mode & kAnyWrite)) attributes |= kAttributeReadOnly;
  if (auto stored = storedBits(path)) attributes |= *stored & kStoredBits;
  return attributes;
}

bool setDosAttributes(const std::filesystem::path& path, std::uint32_t attributes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  // A link has no attributes of its own here; changing them would change the file it
  // points to, which may lie anywhere.
  if (S_ISLNK(st.st_mode)) return true;
  if (!setWritable(path, !(attributes & kAttributeReadOnly))) return false;
  return storeBits(path, attributes);
}

bool setArchiveOnly(const std::filesystem::path& path) {
  return setDosAttributes(path, kAttributeArchive);
}

// A package from elsewhere may hold a FIFO under a file's name, whose open would wait for a
// writer for ever; a plain file's reads ignore O_NONBLOCK. The temporary name is made with
// O_EXCL, which never follows a link, and the rename replaces a link of the target's name.
bool copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
