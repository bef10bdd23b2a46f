#pragma once

#include "platform/desktop_services.h"

namespace morvanta {

// The system clipboard and the desktop's default web browser, through Qt (and xdg-open,
// watched long enough to learn that it found no browser).
class QtDesktop final : public DesktopServices {
 public:
  void setClipboardText(const std::string& cp932) override;
  bool openAddress(const std::string& cp932) override;
};

}  // namespace morvanta
