#pragma once

#include <gtest/gtest.h>

#include "platform/dialog.h"

namespace morvanta::test {

// The control with the identifier `id` as the dialog lists it now.
inline DialogControl controlOf(const DialogModel& dialog, int id) {
  for (const DialogControl& c : dialog.controls()) {
    if (c.id == id) return c;
  }
  ADD_FAILURE() << "no control " << id;
  return {};
}

}  // namespace morvanta::test
