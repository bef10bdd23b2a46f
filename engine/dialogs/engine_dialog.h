#pragma once
// What every one of the engine's dialogs has in common: their resources all name the same
// proportional Japanese face at 9 points, so the face is named once, here.

#include <string>

#include "common/cp932.h"
#include "platform/dialog.h"

namespace morvanta {

class EngineDialog : public DialogModel {
 public:
  std::string fontFace() const override { return cp932Text("ＭＳ Ｐゴシック"); }
  int fontPoints() const override { return 9; }
};

}  // namespace morvanta
