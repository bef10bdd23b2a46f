#pragma once
// Message text as the message window consumes it: characters (one or two CP932 bytes)
// and escape codes, a single-byte backslash and a letter, some with a parameter ended by
// ";". A backslash that is the second byte of a two-byte character is part of it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

inline constexpr char kEscapeCharacter = '\\';

enum class MessageItemKind {
  Character,         // bytes: the character's one or two bytes
  LineBreak,         // \n
  PageWait,          // \k: wait, then clear the whole window
  PartWait,          // \r: wait, then clear the text area
  InlineWait,        // \i: wait without clearing
  InsertString,      // \sNUMBER; number: the string variable
  PlayVoice,         // \vNAME; bytes: the voice name
  UnknownEscape,     // error 16; bytes: the backslash and the letter that follows it
  MissingParameter,  // error 17 (\s or \v without ";"); bytes: the backslash and letter
};

struct MessageItem {
  MessageItemKind kind = MessageItemKind::Character;
  std::string bytes;
  int number = 0;
  std::size_t consumed = 0;  // bytes of message text the item covers; at least 1
};

// The item at the start of `rest`, which must not be empty. Never reads past its end:
// a lead byte that ends the text is a one-byte character, a backslash that ends it an
// unknown escape of one byte.
MessageItem nextMessageItem(std::string_view rest);

// The escape code at the start of `rest`, which starts with the backslash.
MessageItem expandEscape(std::string_view rest);

// Every item of a message in order. An escape error does not stop the list; the engine
// halts at the first one.
std::vector<MessageItem> parseMessage(std::string_view text);

// For the three waits the message window stops typing.
bool isWaitItem(MessageItemKind kind);
// The engine's error number for the two error items, else 0.
int escapeErrorNumber(MessageItemKind kind);

// C atoi over the bytes: leading white space, an optional sign, then digits up to the
// first other byte; saturates instead of overflowing.
int parseDecimalLikeAtoi(std::string_view bytes);

}  // namespace morvanta
