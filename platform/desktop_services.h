#pragma once
// What the engine asks of the desktop besides its windows: the clipboard and the web
// browser.

#include <string>

namespace morvanta {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Replaces the clipboard's contents with plain text (CP932 bytes; line ends as given).
  virtual void setClipboardText(const std::string& cp932) = 0;
  // Opens a web address (CP932) in the desktop's browser. False when nothing took it.
  virtual bool openAddress(const std::string& cp932) = 0;
};

}  // namespace morvanta
