// The version information dialog: the facts from Linux's own files, the copied text, and
// the dialog opened from the Help menu of a running game.

#include <gtest/gtest.h>

#include <fstream>

#include "common/cp932.h"
#include "engine/dialogs/system_facts.h"
#include "engine/dialogs/system_info_dialog.h"
#include "support/game_fixture.h"
#include "support/wine_prefix.h"

namespace morvanta::test {
namespace {

// Turns CP932 text into UTF-8 so the expected strings can be written in the source as they read.
std::string utf8(const std::string& cp932) {
  return cp932ToUtf8Lossy(cp932);
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  // Binary mode sends the text to the file byte for byte, with no newline translation.
  std::ofstream(file, std::ios::binary) << text;
}

TEST(SystemFacts, ProcessorLinesByVendor) {
  struct Case {
    const char* vendor;
    std::uint32_t signature;
    std::uint32_t features;
    const char* expected;
  };
  // The signature is read in four-bit fields from the low end: stepping, model, family, then type.
  // For 0xE6A9 that gives 9, 10 and 6, and for a non-Intel vendor all four type bits, 14. AMD
  // lines carry no type. Bit 23 of the features gives MMX, and an empty vendor gives Unknown CPU.
  const Case cases[] = {
      // Pentium MMX: type 0, family 5, model 4, stepping 3.
      {"GenuineIntel", 0x0543, 1u << 23,
       "GenuineIntel  Type(0) Family(5) Model(4) Stepping(3) MMX(1)"},
      // An Intel OverDrive processor (type 1); only two bits of type count for Intel.
      {"GenuineIntel", 0xF1652, 0, "GenuineIntel  Type(1) Family(6) Model(5) Stepping(2) MMX(0)"},
      {"AuthenticAMD", 0x20FA1, 1u << 23, "AuthenticAMD  Family(15) Model(10) Stepping(1) MMX(1)"},
      {"CentaurHauls", 0xE6A9, 0xFFFFFFFF,
       "CentaurHauls  Type(14) Family(6) Model(10) Stepping(9) MMX(1)"},
      {"", 0x0543, 0, "Unknown CPU"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(processorLine(processorFromIdentification(c.vendor, c.signature, c.features)),
              c.expected);
  }
  // This reads the host's own processor. On x86-64 the vendor string is 12 characters; elsewhere
  // the line is Unknown CPU.
  const ProcessorInfo here = detectProcessor();
#if defined(__x86_64__)
  EXPECT_EQ(here.vendor.size(), 12u);
#else
  EXPECT_EQ(processorLine(here), "Unknown CPU");
#endif
}

class FactFiles : public ::testing::Test {
 protected:
  GameFolder folder;
};

TEST_F(FactFiles, MemoryLineFromMeminfo) {
  const auto file = folder.path("meminfo");
  writeText(file,
            "MemTotal:        8388608 kB\nMemFree:          100000 kB\n"
            "MemAvailable:    2097152 kB\nBuffers: 1 kB\nSwapTotal:       1048576 kB\n"
            "SwapFree:         524288 kB\n");
  // MemAvailable counts as free: 2097152 kB divided by 1024 is 2048.0MB of 8192.0MB total, and
  // swap gives 512.0MB free of 1024.0MB.
  const auto memory = readMemoryStatus(file);
  ASSERT_TRUE(memory);
  EXPECT_EQ(utf8(memoryLine(*memory)),
            "物理メモリ: 2048.0MB/8192.0MB  仮想メモリ: 512.0MB/1024.0MB");

  // Without an estimate of the available memory, the free memory; without swap, none.
  writeText(file, "MemTotal: 1000 kB\nMemFree: 512 kB\n");
  // Without MemAvailable, MemFree is used, so 512 kB gives 0.5MB and 1000 kB rounds to 1.0MB. The
  // missing swap lines give 0.0MB, and every number is padded to the same width.
  EXPECT_EQ(utf8(memoryLine(*readMemoryStatus(file))),
            "物理メモリ:  0.5MB/ 1.0MB  仮想メモリ:  0.0MB/ 0.0MB");

  // A file without the fields, or no file at all, gives no result. The host's /proc/meminfo must
  // parse.
  writeText(file, "nothing here\n");
  EXPECT_FALSE(readMemoryStatus(file));
  EXPECT_FALSE(readMemoryStatus(folder.path("missing")));
  EXPECT_TRUE(readMemoryStatus("/proc/meminfo"));
}

TEST_F(FactFiles, OperatingSystemLine) {
  const auto file = folder.path("os-release");
  writeText(file,
            "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
            "VERSION_ID=\"12\"\nID=debian\n");
  // The pretty name loses its parenthesised part. An unquoted value turns a backslash-escaped
  // space into a plain space, and a missing file gives an empty name.
  EXPECT_EQ(distributionName(file), "Debian GNU/Linux 12");
  writeText(file, "NAME=Arch\\ Linux\nID=arch\n");
  EXPECT_EQ(distributionName(file), "Arch Linux");
  EXPECT_EQ(distributionName(folder.path("missing")), "");

  struct Case {
    const char* release;
    const char* expected;
  };
  const Case cases[] = {
      {"6.1.0-21-amd64", "Debian GNU/Linux 12 (6.1.0 21-amd64)"},
      {"5.15.153.1-microsoft-standard-WSL2",
       "Debian GNU/Linux 12 (5.15.153 1-microsoft-standard-WSL2)"},
      {"6.8.0", "Debian GNU/Linux 12 (6.8.0 )"},
      {"6.9-rc1", "Debian GNU/Linux 12 (6.9.0 rc1)"},
      {"weird", "Debian GNU/Linux 12 (0.0.0 weird)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(operatingSystemLine("Debian GNU/Linux 12", parseKernelRelease(c.release)),
              c.expected);
  }
  // An empty distribution name gives Unknown OS, whatever the kernel.
  EXPECT_EQ(operatingSystemLine("", parseKernelRelease("6.1.0")), "Unknown OS");
  EXPECT_NE(currentOperatingSystemLine(), "");
}

TEST_F(FactFiles, DrivesInLetterOrderWithTheirKinds) {
  WinePrefix prefix(folder.path("prefix"));
  prefix.addDrive('a', "floppy", std::nullopt);
  prefix.addDrive('c', "hd", std::nullopt);
  prefix.addDrive('d', "cdrom", std::nullopt);
  prefix.addDrive('e', "network", std::nullopt);
  const DriveMap drives = DriveMap::fromPrefix(folder.path("prefix"));
  const std::vector<std::string> lines = driveLines(drives);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(utf8(lines[0]), "A:リムーバブルディスクドライブ");
  // The fixed-disk line carries a size that depends on the host, so only its start and its closing
  // parenthesis are checked.
  EXPECT_EQ(utf8(lines[1]).rfind("C:固定ディスクドライブ(", 0), 0u) << utf8(lines[1]);
  EXPECT_EQ(utf8(lines[1]).back(), ')');
  EXPECT_EQ(utf8(lines[2]), "D:CD-ROMドライブ");
  EXPECT_EQ(utf8(lines[3]), "E:ネットワークドライブ");
  // The Windows folder is drive_c/windows inside the prefix; without a prefix it is empty.
  EXPECT_EQ(utf8(windowsFolderText(drives)),
            (folder.path("prefix") / "drive_c" / "windows").string());
  EXPECT_EQ(windowsFolderText(DriveMap::withoutPrefix(folder.path("no-mounts"))), "");
}

class SystemInfo : public ::testing::Test {
 protected:
  // Fixed facts keep the dialog's text independent of the machine running the tests.
  SystemFacts facts() const {
    SystemFacts f;
    f.operatingSystem = "Debian GNU/Linux 12 (6.1.0 21-amd64)";
    f.processor = "GenuineIntel  Type(0) Family(6) Model(10) Stepping(5) MMX(1)";
    f.memory = cp932Text("物理メモリ: 2048.0MB/8192.0MB  仮想メモリ: 512.0MB/1024.0MB");
    f.drives = {cp932Text("A:リムーバブルディスクドライブ"),
                cp932Text("C:固定ディスクドライブ(100.0MB/200.0MB)"),
                cp932Text("D:CD-ROMドライブ")};
    f.windowsFolder = "/home/player/.wine/drive_c/windows";
    f.bootFolder = "/games/sample/";
    return f;
  }
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(SystemInfo, TheCopiedTextLabelsEveryFact) {
  engine.caption = cp932Text("サンプル");
  SystemInfoDialog dialog(engine, facts());
  EXPECT_EQ(
      utf8(dialog.clipboardText()),
      "              タイトル:サンプル\r\n"
      "                著作権:\r\n"
      "オブジェクトバージョン:2.00\r\n"
      "    システムバージョン:2.00\r\n"
      "                OS情報:Debian GNU/Linux 12 (6.1.0 21-amd64)\r\n"
      "               CPU情報:GenuineIntel  Type(0) Family(6) Model(10) Stepping(5) MMX(1)\r\n"
      "            メモリ情報:物理メモリ: 2048.0MB/8192.0MB  仮想メモリ: 512.0MB/1024.0MB\r\n"
      "          ドライブ情報:A:リムーバブルディスクドライブ\r\n"
      "                       C:固定ディスクドライブ(100.0MB/200.0MB)\r\n"
      "                       D:CD-ROMドライブ\r\n"
      "       Windowsフォルダ:/home/player/.wine/drive_c/windows\r\n"
      "          Bootフォルダ:/games/sample/\r\n");
}

TEST_F(SystemInfo, ValuesAreOneLineOfAtMost255BytesAndNoDrivesNoDriveRow) {
  // Only the first line of infoText is kept, and the 300-byte caption is cut to 255 bytes. With no
  // drives, the drive row is left out entirely.
  engine.infoText = "first\r\nsecond";
  engine.caption = std::string(300, 'x');
  SystemFacts f = facts();
  f.drives.clear();
  SystemInfoDialog dialog(engine, f);
  const std::string text = dialog.clipboardText();
  EXPECT_NE(text.find(cp932Text("                著作権:") + "first\r\n"), std::string::npos);
  EXPECT_EQ(text.find("second"), std::string::npos);
  EXPECT_NE(text.find(cp932Text("              タイトル:") + std::string(255, 'x') + "\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find(cp932Text("ドライブ情報")), std::string::npos);
}

TEST_F(SystemInfo, OnlyOkClosesTheDialog) {
  SystemInfoDialog dialog(engine, facts());
  // Cancel, the list and edit ids, 0 and -99 all leave the dialog open and the clipboard empty.
  for (int id : {kCancelButton, 1007, 1008, 0, -99}) {
    dialog.press(id);
    EXPECT_FALSE(dialog.finished()) << id;
  }
  EXPECT_TRUE(platform.desktop().clipboard().empty());
  // Copy fills the clipboard with the same text clipboardText returns and shows one message box,
  // but the dialog stays open; only OK ends it.
  dialog.press(SystemInfoDialog::kCopyButton);
  EXPECT_FALSE(dialog.finished());
  EXPECT_EQ(platform.desktop().clipboard(), dialog.clipboardText());
  ASSERT_EQ(platform.messageBoxes().shown().size(), 1u);
  EXPECT_EQ(
      utf8(platform.messageBoxes().shown()[0].text),
      "情報をクリップボードにコピーしました。\nコピーされた情報はユーザサポート等にお使い下さい。");
  dialog.press(kOkButton);
  EXPECT_TRUE(dialog.finished());
}

TEST_F(SystemInfo, TheControlsShowTheFactsAndTheVersions) {
  engine.infoText = cp932Text("(C) サンプル");
  SystemInfoDialog dialog(engine, facts());
  EXPECT_EQ(utf8(dialog.caption()), "バージョン情報");
  EXPECT_EQ(dialog.size(), (Size{255, 281}));
  // Returns a copy of the control with that id, or an empty control after marking the test failed.
  auto find = [&](int id) {
    for (const DialogControl& c : dialog.controls()) {
      if (c.id == id) return c;
    }
    ADD_FAILURE() << "no control " << id;
    return DialogControl{};
  };
  EXPECT_EQ(utf8(find(1022).text), "morvanta　ver. 2.00");
  EXPECT_EQ(find(1028).text, "2.00");
  EXPECT_EQ(utf8(find(1021).text), "(C) サンプル");
  EXPECT_EQ(find(1008).text, facts().operatingSystem);
  EXPECT_EQ(find(1007).items, facts().drives);
  EXPECT_EQ(find(1007).kind, ControlKind::ListBox);
  EXPECT_EQ(find(1018).kind, ControlKind::ReadOnlyEdit);
  EXPECT_EQ(utf8(find(1024).text), "Windowsフォルダ：");
  EXPECT_EQ(find(1024).kind, ControlKind::RightLabel);
  EXPECT_EQ(utf8(find(1065).text), "情報をクリップボードへコピー");
  EXPECT_EQ(find(kOkButton).kind, ControlKind::DefaultButton);
}

TEST(SystemInfoFromTheMenu, TheVersionRowOpensItAndEscDoesNotCloseIt) {
  GameFolder game;
  game.writeEnvironment();
  game.writeScenario("Setup.msd",
                     "SetInfoText \"(C) 2026 Maker\"\nShowMainWindow\n"
                     "wait: GetKey 27\nJumpIf @0, ==, 0, wait\n");
  // The three dialog lines act in order on the version dialog that menu 20 opens: cancel and the
  // copy action leave it open, and ok closes it. The single box is the copy notice, answered Ok.
  Played p = play(game, "wait-ms 10\ndialog cancel\ndialog action\ndialog ok\nmenu 20\nexit\n");
  const std::string copied = utf8(p.platform().desktop().clipboard());
  EXPECT_EQ(
      copied.rfind("              タイトル:テスト\r\n                著作権:(C) 2026 Maker\r\n", 0),
      0u)
      << copied;
  EXPECT_NE(copied.find("          Bootフォルダ:" + game.dir().string() + "/\r\n"),
            std::string::npos)
      << copied;
  ASSERT_EQ(p.boxes().size(), 1u);
  EXPECT_EQ(p.boxes()[0].answer, MessageAnswer::Ok);
}

}  // namespace
}  // namespace morvanta::test
