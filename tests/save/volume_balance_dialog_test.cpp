// The volume balance dialog's logic without widgets: sliders from the stored volumes,
// value texts, and what OK and Cancel store.

#include "engine/dialogs/volume_balance_dialog.h"

#include <gtest/gtest.h>

#include "common/profile.h"
#include "engine/settings/volume_balance.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"
#include "save/dialog_control.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

using Dialog = VolumeBalanceDialog;

// Fixture: the environment file holds BGMVolume=50. The settings are 50, 100 and 0, so the three
// slider cases differ.
class VolumeBalance : public ::testing::Test {
 protected:
  void SetUp() override {
    game.writeEnvironment(std::string(kInstalledEnvironment) + "[UserSetting]\r\nBGMVolume=50\r\n");
    engine.environmentFile = game.path("morvanta.env");
    engine.settings.bgmVolume = 50;
    engine.settings.voiceVolume = 100;
    engine.settings.effectVolume = 0;
  }
  std::string environment() {
    auto b = game.readBytes("morvanta.env");
    return {b.begin(), b.end()};
  }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};

  // OK stores what the menu's row stores.
  Dialog makeDialog() {
    return Dialog(engine.settings, [this] { storeVolumeSettings(engine); });
  }
};

TEST_F(VolumeBalance, SlidersAreInvertedVolumesWithTheirValues) {
  Dialog dialog = makeDialog();
  const struct {
    int slider, value, position;
    const char* text;
  } cases[] = {{1021, 1026, 50, "50"}, {1022, 1027, 0, "100"}, {1023, 1029, 100, "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(controlOf(dialog, c.slider).selected, c.position) << c.slider;
    EXPECT_EQ(controlOf(dialog, c.slider).kind, ControlKind::Slider);
    EXPECT_EQ(controlOf(dialog, c.value).text, c.text) << c.slider;
  }
  EXPECT_EQ(controlOf(dialog, 1024).text, " BGM ");
}

TEST_F(VolumeBalance, MovingASliderChangesOnlyItsText) {
  const std::string before = environment();
  Dialog dialog = makeDialog();
  // Position 30 shows volume 70. The settings and the file wait for OK.
  dialog.slide(Dialog::kMusicSlider, 30);
  EXPECT_EQ(controlOf(dialog, 1026).text, "70");
  EXPECT_EQ(controlOf(dialog, 1027).text, "100");
  EXPECT_EQ(engine.settings.bgmVolume, 50);
  EXPECT_EQ(environment(), before);
  // Cancel ends the dialog and writes nothing.
  dialog.press(kCancelButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_EQ(engine.settings.bgmVolume, 50);
  EXPECT_EQ(environment(), before);
}

TEST_F(VolumeBalance, OkStoresTheThreeVolumes) {
  Dialog dialog = makeDialog();
  // Positions 30, 100 and 25 store volumes 70, 0 and 75.
  dialog.slide(Dialog::kMusicSlider, 30);
  dialog.slide(Dialog::kVoiceSlider, 100);
  dialog.slide(Dialog::kEffectSlider, 25);
  dialog.press(kOkButton);
  EXPECT_TRUE(dialog.finished());
  EXPECT_EQ(engine.settings.bgmVolume, 70);
  EXPECT_EQ(engine.settings.voiceVolume, 0);
  EXPECT_EQ(engine.settings.effectVolume, 75);
  // The whole file is compared: [Environment] is kept, and [UserSetting] now holds all three keys.
  EXPECT_EQ(environment(),
            std::string("[Environment]\r\nTitle=\x83\x65\x83\x58\x83\x67\r\nVolume=TESTDISC\r\n"
                        "MSD=I\r\nMVG=I\r\nMVS=I\r\nMVM=I\r\n[UserSetting]\r\nBGMVolume=70\r\n"
                        "VoiceVolume=0\r\nSEVolume=75\r\n"));
}

}  // namespace
}  // namespace morvanta::test
