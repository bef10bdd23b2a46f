// The name-input dialogs' logic without widgets: fields from the variables, byte limits,
// the enabling of OK, the confirmation question and what Yes, No and Cancel change.

#include "engine/dialogs/name_input_dialog.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"
#include "save/dialog_control.h"

namespace morvanta::test {
namespace {

class NameInput : public ::testing::Test {
 protected:
  // The engine caption appears only on the confirmation box; variable 4 gives the single field its
  // starting text.
  void SetUp() override {
    engine.caption = cp932Text("テスト");
    engine.vars.setStr(4, cp932Text("ユウ"));
  }
  // Finds the OK button among the dialog's controls as they stand after any edits.
  bool okEnabled(const DialogModel& dialog) { return controlOf(dialog, kOkButton).enabled; }
  std::string str(int i) { return cp932ToUtf8Lossy(engine.vars.strAt(i)); }
  const std::vector<RecordedMessageBox>& boxes() { return platform.messageBoxes().shown(); }

  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(NameInput, OneFieldOpensWithTheVariableAndOkEnabled) {
  // Each pair is a variable index and its byte limit; one pair makes the single-field form.
  NameInputDialog dialog(engine, {{4, 8}});
  // The dialog's own caption is fixed; the engine caption set above goes to the confirmation box
  // instead.
  EXPECT_EQ(cp932ToUtf8Lossy(dialog.caption()), "名前入力");
  EXPECT_EQ(dialog.size(), (Size{158, 79}));
  EXPECT_EQ(cp932ToUtf8Lossy(controlOf(dialog, NameInputDialog::kSingleField).text), "ユウ");
  EXPECT_EQ(controlOf(dialog, NameInputDialog::kSingleField).maxBytes, 8);
  EXPECT_TRUE(okEnabled(dialog));
  // OK starts enabled even when the variable is empty; only an edit to empty disables it.
  EXPECT_TRUE(NameInputDialog(engine, {{5, 8}}).controls()[0].enabled) << "even when empty";
}

TEST_F(NameInput, EmptyingTheFieldDisablesOkAndTypingEnablesIt) {
  NameInputDialog dialog(engine, {{4, 8}});
  dialog.editText(NameInputDialog::kSingleField, "");
  EXPECT_FALSE(okEnabled(dialog));
  dialog.press(kOkButton);
  // With OK disabled, pressing it shows no message box at all.
  EXPECT_TRUE(boxes().empty()) << "a disabled OK asks nothing";
  dialog.editText(NameInputDialog::kSingleField, "a");
  EXPECT_TRUE(okEnabled(dialog));
}

TEST_F(NameInput, FieldTakesEightBytesAndNoHalfCharacter) {
  NameInputDialog dialog(engine, {{4, 8}});
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"あいうえお", "あいうえ"}, {"aあいうえ", "aあいう"}, {"abcdefghi", "abcdefgh"}};
  for (const auto& c : cases) {
    dialog.editText(NameInputDialog::kSingleField, cp932Text(c.typed));
    EXPECT_EQ(cp932ToUtf8Lossy(controlOf(dialog, NameInputDialog::kSingleField).text), c.kept)
        << c.typed;
  }
}

TEST_F(NameInput, YesWritesTheVariableAfterTheQuestion) {
  NameInputDialog dialog(engine, {{4, 8}});
  dialog.editText(NameInputDialog::kSingleField, cp932Text("太郎"));
  // The answer is queued before the press, because the question is asked during press().
  platform.messageBoxes().queueAnswer(MessageAnswer::Yes);
  dialog.press(kOkButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_TRUE(dialog.confirmed());
  EXPECT_EQ(str(4), "太郎");
  ASSERT_EQ(boxes().size(), 1u);
  // The name comes first, then a blank line, then the question.
  EXPECT_EQ(cp932ToUtf8Lossy(boxes()[0].text), "太郎\n\nでよろしいですか？");
  EXPECT_EQ(cp932ToUtf8Lossy(boxes()[0].caption), "テスト");
}

TEST_F(NameInput, NoKeepsTheDialogOpenAndCancelChangesNothing) {
  NameInputDialog dialog(engine, {{4, 8}});
  dialog.editText(NameInputDialog::kSingleField, cp932Text("太郎"));
  platform.messageBoxes().queueAnswer(MessageAnswer::No);
  dialog.press(kOkButton);
  EXPECT_FALSE(dialog.finished());
  EXPECT_EQ(cp932ToUtf8Lossy(controlOf(dialog, NameInputDialog::kSingleField).text), "太郎");
  EXPECT_EQ(str(4), "ユウ");
  dialog.press(kCancelButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_FALSE(dialog.confirmed());
  EXPECT_EQ(str(4), "ユウ");
}

TEST_F(NameInput, TwoPartsNeedBothAndAskWithOneSpaceBetween) {
  // Two pairs make the two-part form: variable 4 up to 8 bytes, variable 6 up to 6; the dialog is
  // 12 wider.
  NameInputDialog dialog(engine, {{4, 8}, {6, 6}});
  EXPECT_EQ(dialog.size(), (Size{170, 79}));
  dialog.editText(NameInputDialog::kFirstPartField, cp932Text("山田"));
  EXPECT_FALSE(okEnabled(dialog)) << "the second part is still empty";
  dialog.editText(NameInputDialog::kSecondPartField, cp932Text("太郎さん"));
  EXPECT_TRUE(okEnabled(dialog));
  // 太郎さん is 8 bytes; the 6-byte limit keeps 太郎さ.
  EXPECT_EQ(cp932ToUtf8Lossy(controlOf(dialog, NameInputDialog::kSecondPartField).text), "太郎さ");
  dialog.press(kOkButton);
  ASSERT_EQ(boxes().size(), 1u);
  // The two parts are joined with one half-width space; with no answer queued, both variables are
  // still written, as the checks below show.
  EXPECT_EQ(cp932ToUtf8Lossy(boxes()[0].text), "山田 太郎さ\n\nでよろしいですか？");
  EXPECT_EQ(str(4), "山田");
  EXPECT_EQ(str(6), "太郎さ");
}

}  // namespace
}  // namespace morvanta::test
