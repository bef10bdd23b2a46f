/*
 * Encodes one operand token of scenario source into its bytes, with the form picked by the
 * catalogue letter given to encodeOperand. Each letter goes to a helper that tells the token's
 * form apart (a number, an `@`/`$` variable, a `kN` kind, quoted text, a comparison name or a
 * label), checks its range with parseIntegerIn and builds the bytes. A bad token's message travels
 * back as a Failure in place of bytes. Values and variables share one layout, a kind byte and then
 * a 32-bit field. A label used as a jump target yields four zero bytes plus the label's name, to
 * be replaced later by the label's offset.
 */
#include "tools/mvtasm/operand_encoding.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "tools/mvtasm/byte_io.h"
#include "tools/mvtasm/numbers.h"
#include "tools/mvtasm/scenario_format.h"
#include "tools/mvtasm/source_line.h"
#include "tools/mvtasm/text_join.h"
#include "tools/mvtasm/text_literal.h"

namespace morvanta::mvtasm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sized up front and filled in place: GCC 12 misreports growing a one-byte vector.
Bytes kindAndI32(std::uint8_t kind, std::int64_t value) {
  Bytes out(5);
  out[0] = kind;
  // The cast keeps the two's-complement bits of a negative value, so -7 is stored as 0xFFFFFFF9;
  // signedText in operand_text turns those bits back into -7.
  storeU32(std::span(out).subspan(1), static_cast<std::uint32_t>(value));
  return out;
}

// `@N` / `$N`: a variable index after the sigil.
Parsed<Bytes> variable(std::string_view token) {
  // substr(1) drops either sigil, so `@4` and `$4` give the same five bytes with kind
  // kKindVariable. A bare sigil hands an empty string to parseIntegerIn, and its failure is passed
  // on.
  auto index = parseIntegerIn(token.substr(1), kI32Min, kI32Max, "a variable index");
  if (!index.ok()) return Failure{index.error()};
  return kindAndI32(kKindVariable, index.value());
}

// `kN` alone, for kinds that carry nothing more; `needData` lists those that do.
Parsed<Bytes> bareKind(std::string_view token, std::initializer_list<std::uint8_t> needData) {
  // Limiting the kind to 0-255 keeps the cast on return from truncating: `k3` yields the single
  // byte 3, while `k256` fails here.
  auto kind = parseIntegerIn(token.substr(1), 0, 255, "a kind byte");
  if (!kind.ok()) return Failure{kind.error()};
  // A kind that must be followed by data is refused as a bare byte, because the decoder would then
  // read a length or an index after it that is not there. For example, `k2` fails for S and R when
  // it names kKindVariable.
  for (std::uint8_t k : needData) {
    if (kind.value() == k) {
      return Failure{join(
          {"kind ", std::to_string(k), " in '", token, "' needs data; write it in its own form"})};
    }
  }
  return Bytes{static_cast<std::uint8_t>(kind.value())};
}

bool isBareKind(std::string_view token) {
  // Needs at least one character after `k` and no colon. So `k` alone and `k3:5` are not bare
  // kinds and fall to the other branches of the caller.
  return token.size() >= 2 && token[0] == 'k' && token.find(':') == std::string_view::npos;
}

// `kN:X`: any kind byte with an i32.
Parsed<Bytes> kindWithValue(std::string_view token) {
  std::size_t colon = token.find(':');
  if (colon == std::string_view::npos) {
    return Failure{join({"expected kN:X in '", token, "'"})};
  }
  // The kind is the text between `k` and the colon: `k7:-3` gives kind 7 followed by the i32 -3,
  // five bytes in all. `k:5` sends an empty kind to parseIntegerIn.
  auto kind = parseIntegerIn(token.substr(1, colon - 1), 0, 255, "a kind byte");
  if (!kind.ok()) return Failure{kind.error()};
  auto value = parseIntegerIn(token.substr(colon + 1), kI32Min, kI32Max, "a value");
  if (!value.ok()) return Failure{value.error()};
  return kindAndI32(static_cast<std::uint8_t>(kind.value()), value.value());
}

// Any token starting with `k` goes to kindWithValue, so a bare `k3` is an error for a value. A
// plain number gets kKindLiteral in front of its 32 bits.
Parsed<Bytes> valueOperand(std::string_view token) {
  if (token.starts_with('@')) return variable(token);
  if (token.starts_with('k')) return kindWithValue(token);
  auto value = parseIntegerIn(token, kI32Min, kI32Max, "a value");
  if (!value.ok()) return Failure{value.error()};
  return kindAndI32(kKindLiteral, value.value());
}

Parsed<Bytes> stringOperand(std::string_view token) {
  if (token.starts_with('$')) return variable(token);
  if (isBareKind(token)) return bareKind(token, {kKindText, kKindVariable});
  // After the `$` and bare-kind forms, only a quoted literal is left, and decodeTextLiteral
  // handles its escapes.
  if (!token.starts_with('"')) {
    return Failure{join({"bad string operand '", token, "' (expected \"text\", $N or kN)"})};
  }
  auto text = decodeTextLiteral(token);
  if (!text.ok()) return Failure{text.error()};
  const std::string& bytes = text.value();
  // The limit is checked on the decoded bytes, not on the token, so an escape such as `\x41`
  // counts as one byte.
  if (bytes.size() > kMaxTextLength) {
    return Failure{join({"string literal is ", std::to_string(bytes.size()), " bytes, more than ",
                         std::to_string(kMaxTextLength)})};
  }
  // Layout: the kind byte, the 16-bit length in bytes 1-2, then the text. `"ab"` gives five bytes.
  Bytes out(3 + bytes.size());
  out[0] = kKindText;
  storeU16(std::span(out).subspan(1), static_cast<std::uint16_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), out.begin() + 3);
  return out;
}

Parsed<Bytes> variableOperand(std::string_view token) {
  // Both sigils are accepted for any variable operand. Of the bare kinds, only kKindVariable is
  // refused, since it would need an index after it.
  if (token.starts_with('@') || token.starts_with('$')) return variable(token);
  if (isBareKind(token)) return bareKind(token, {kKindVariable});
  return Failure{join({"bad variable operand '", token, "' (expected @N, $N or kN)"})};
}

std::optional<std::uint8_t> comparison(std::string_view token) {
  // A comparison's byte is its position in kComparisons. An unknown token gives nullopt, and the
  // caller then reads it as a number.
  for (std::size_t i = 0; i < kComparisons.size(); ++i) {
    if (kComparisons[i] == token) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

Parsed<Bytes> byteOperand(std::string_view token) {
  // Comparison names are tried before numbers for every B operand, not only those of the jump
  // commands.
  if (auto op = comparison(token)) return Bytes{*op};
  auto value = parseIntegerIn(token, 0, 255, "a byte");
  if (!value.ok()) return Failure{value.error()};
  return Bytes{static_cast<std::uint8_t>(value.value())};
}

Parsed<Bytes> u32Operand(std::string_view token, std::string_view what) {
  // Four bytes with no kind byte, in the range 0 to kU32Max; `what` names the operand in the error
  // message.
  auto value = parseIntegerIn(token, 0, kU32Max, what);
  if (!value.ok()) return Failure{value.error()};
  Bytes out(4);
  storeU32(out, static_cast<std::uint32_t>(value.value()));
  return out;
}

// Wraps a helper's bytes with an empty label, and passes on any failure message unchanged.
Parsed<EncodedOperand> withoutLabel(Parsed<Bytes> bytes) {
  if (!bytes.ok()) return Failure{bytes.error()};
  return EncodedOperand{std::move(bytes.value()), {}};
}

}  // namespace

// Any letter not listed reads as "operand". reference.cpp uses these names in each command's
// operand list.
std::string_view operandKindName(char letter) {
  switch (letter) {
    case 'V':
      return "value";
    case 'S':
      return "string";
    case 'R':
      return "variable";
    case 'B':
      return "byte";
    case 'A':
      return "jump target";
    case 'N':
      return "message number";
    default:
      return "operand";
  }
}

// Letters V, S, R and B carry kind or comparison forms; N and A are plain unsigned 32-bit numbers.
// Any other letter fails with the letter quoted.
Parsed<EncodedOperand> encodeOperand(char letter, std::string_view token) {
  switch (letter) {
    case 'V':
      return withoutLabel(valueOperand(token));
    case 'S':
      return withoutLabel(stringOperand(token));
    case 'R':
      return withoutLabel(variableOperand(token));
    case 'B':
      return withoutLabel(byteOperand(token));
    case 'N':
      return withoutLabel(u32Operand(token, "a message number"));
    case 'A':
      // isLabelName is asked first. A label gets four zero bytes to be filled with its offset, and
      // anything else must parse as an offset number.
      if (isLabelName(token)) return EncodedOperand{Bytes(4, 0), std::string(token)};
      return withoutLabel(u32Operand(token, "a jump target"));
    default:
      return Failure{join({"unsupported operand letter '", std::string_view(&letter, 1), "'"})};
  }
}

}  // namespace morvanta::mvtasm
