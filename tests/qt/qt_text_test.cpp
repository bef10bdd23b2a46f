/*
 * Checks two text helpers. One converts typed Qt text to CP932 and replaces each character CP932
 * cannot hold with one question mark; the emoji here is one such character. The other removes
 * mnemonic ampersands from labels.
 */
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

#include "common/cp932.h"

namespace morvanta {
namespace {

TEST(QtText, TypedTextBecomesCp932WithQuestionMarksForTheRest) {
  const QString typed = QString::fromUtf8("名前 \xF0\x9F\x98\x80 ok");  // with an emoji
  EXPECT_EQ(cp932FromQtText(typed), cp932Text("名前 ? ok"));
  EXPECT_EQ(cp932FromQtText(QString()), std::string());
}

TEST(QtText, MnemonicMarkersAreDroppedAndDoubledAmpersandsKeptOnce) {
  EXPECT_EQ(withoutMnemonics(QStringLiteral("&OK && go")), QStringLiteral("OK & go"));
  EXPECT_EQ(withoutMnemonics(QString::fromUtf8("ｷｬﾝｾﾙ(&C)")), QString::fromUtf8("ｷｬﾝｾﾙ(C)"));
  // A lone ampersand at the very end marks nothing and stays.
  EXPECT_EQ(withoutMnemonics(QStringLiteral("end&")), QStringLiteral("end&"));
}

}  // namespace
}  // namespace morvanta
