#include "common/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace morvanta {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Back to the initial state, so that what failed leaves nothing behind for the next
  // conversion.
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as possible; on a bad sequence stops and reports where.
  // Returns the bytes consumed.
  std::size_t convert(std::string_view in, std::string& out) {
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    // On the stack, refilled as often as the output needs: most conversions are a character
    // or a line long, and a heap buffer sized to the input cost more than converting them.
    std::array<char, 1024> buffer;
    while (srcLeft > 0) {
      char* dst = buffer.data();
      std::size_t dstLeft = buffer.size();
      std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer.data(), buffer.size() - dstLeft);
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return in.size() - srcLeft;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> convertStrict(const char* to, const char* from, std::string_view in) {
  Converter conv(to, from);
  if (!conv.valid()) return std::nullopt;
  std::string out;
  if (conv.convert(in, out) != in.size()) return std::nullopt;
  return out;
}

}  // namespace

class Cp932Encoder::Iconv : public Converter {
 public:
  Iconv() : Converter("CP932", "UTF-8") {}
};

Cp932Encoder::Cp932Encoder() = default;

Cp932Encoder::~Cp932Encoder() = default;

bool Cp932Encoder::append(std::string_view utf8, std::string& out) {
  if (!iconv_) iconv_ = std::make_unique<Iconv>();  // text that never needs it costs nothing
  if (!iconv_->valid()) return false;
  const std::size_t before = out.size();
  if (iconv_->convert(utf8, out) == utf8.size()) return true;
  out.resize(before);
  iconv_->reset();
  return false;
}

std::optional<std::string> cp932ToUtf8(std::string_view cp932) {
  return convertStrict("UTF-8", "CP932", cp932);
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
  return convertStrict("CP932", "UTF-8", utf8);
}

std::string cp932ToUtf8Lossy(std::string_view cp932) {
  Converter conv("UTF-8", "CP932");
  std::string out;
  if (!conv.valid()) return std::string(cp932);
  while (!cp932.empty()) {
    std::size_t used = conv.convert(cp932, out);
    if (used == cp932.size()) break;
    // Skip the offending character: both bytes of a broken two-byte one.
    std::size_t skip = isCp932LeadByte(static_cast<unsigned char>(cp932[used])) ? 2 : 1;
    out += "\xEF\xBF\xBD";
    cp932.remove_prefix(std::min(cp932.size(), used + skip));
  }
  return out;
}

}  // namespace morvanta
