#include "formats/command_catalogue.h"

#include <array>

namespace morvanta {
namespace {

constexpr CommandInfo kAssigned[] = {
    {1, "OpenGraphicLink", "S"},
    {2, "OpenMusicLink", "S"},
    {3, "OpenSoundLink", "S"},
    {4, "SetTitle", "S"},
    {5, "SetSaveSlotCount", "V"},
    {6, "SetPersistentRange", "VV"},
    {7, "SetTitleScenario", "S"},
    {8, "SetWindowIcon", "S"},
    {9, "SetInfoText", "S"},
    {10, "SetVar", "RV"},
    {11, "AddVar", "RV"},
    {12, "SubVar", "RV"},
    {13, "MulVar", "RV"},
    {14, "DivVar", "RV"},
    {15, "ModVar", "RV"},
    {16, "JumpIf", "VBVA"},
    {17, "JumpIfText", "SBSA"},
    {18, "Jump", "A"},
    {19, "LoadScenario", "S"},
    {20, "ShowBackground", "SVV"},
    {21, "ShowPicture", "SVVVVVV"},
    {22, "ShowCharacter", "SBVV"},
    {23, "ShowCharacterPair", "SSVV"},
    {24, "ClearCharacter", "BVV"},
    {25, "LoadSlot", "VSVV"},
    {26, "LoadSlotPart", "VVVVVSVVVV"},
    {27, "DrawCharacterInSlot", "VSBVV"},
    {28, "CopySlot", "VVVVVVVVVV"},
    {29, "SetSlotSize", "VVV"},
    {30, "PlayMusic", "SV"},
    {31, "FadeOut", "VV"},
    {32, "StartVoice", "SV"},
    {33, "CancelVoice", ""},
    {34, "PlaySound", "SVV"},
    {35, "StopSound", "V"},
    {36, "StartMovie", "SVVVVV"},
    {37, "CancelMovie", ""},
    {38, "CreateMessageWindow", "VVVVV"},
    {39, "CreateFramedMessageWindow", "VVS"},
    {40, "SetTextArea", "VVVV"},
    {41, "SetMessageFont", "VVVVVV"},
    {42, "SetTextColour", "VVVV"},
    {43, "SetShadowOffset", "VV"},
    {44, "ShowChoices", ""},
    {45, "AddChoice", "SA"},
    {46, "SetScreenSize", "VV"},
    {47, "ShowMainWindow", ""},
    {48, "SetMenuItemState", "VV"},
    {49, "SetMenuSwitch", "VV"},
    {50, "SelectMenuOption", "V"},
    {51, "GetMenuSwitch", "V"},
    {52, "GetMenuOption", "V"},
    {53, "SaveDialog", ""},
    {54, "LoadDialog", ""},
    {55, "InputName", "RV"},
    {56, "InputFullName", "RRVV"},
    {57, "Quit", ""},
    {58, "ReturnToTitle", ""},
    {59, "FillVars", "VVV"},
    {60, "Random", "V"},
    {61, "GetTime", ""},
    {62, "MouseInRect", "VVVV"},
    {63, "GetKey", "V"},
    {64, "SetText", "RS"},
    {65, "AppendText", "RS"},
    {66, "LoadTransitionPattern", "SVVVV"},
    {67, "SetPatternTransition", "V"},
    {68, "SetDisplayMode", "V"},
    {69, "TextToNumber", "S"},
    {70, "FormatNumber", "VVV"},
    {71, "FillTexts", "VVS"},
    {72, "GetVarAt", "V"},
    {73, "GetTextAt", "V"},
    {74, "JumpUnless", "VBVA"},
    {75, "JumpUnlessText", "SBSA"},
    {76, "GetMusicPosition", ""},
    {77, "GetVoicePosition", ""},
    {78, "GetSoundPosition", "V"},
    {79, "SetMenuItemText", "VS"},
    {80, "SetMakerPage", "S"},
    {81, "SetMessageWindowShown", "V"},
    {82, "SetMessageWindowAside", "V"},
    {83, "ShowBackgroundPicture", "SVV"},
    {84, "Nop", ""},
    {85, "Nop", ""},
    {86, "DrawPictureInSlot", "VVVVVSVVVV"},
    {87, "SetOverlayMode", "V"},
    {88, "RememberMenuSettings", "V"},
    {89, "RestoreMenuSettings", ""},
    {90, "ClearKeys", ""},
    {91, "Nop", ""},
    {92, "Jump", "A"},
    {93, "Nop", ""},
    {128, "ShowMessage", "N"},
};

constexpr std::array<CommandInfo, kCommandCount> buildTable() {
  std::array<CommandInfo, kCommandCount> table{};
  for (int n = 0; n < kCommandCount; ++n) table[n] = {static_cast<std::uint16_t>(n), {}, {}};
  for (const CommandInfo& info : kAssigned) table[info.number] = info;
  return table;
}

constexpr auto kTable = buildTable();

}  // namespace

const CommandInfo& commandInfo(int n) {
  return kTable.at(static_cast<std::size_t>(n));
}

std::optional<std::uint16_t> commandByName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const CommandInfo& info : kTable) {
    if (info.name == name) return info.number;
  }
  return std::nullopt;
}

bool isSharedName(int n) {
  const CommandInfo& info = commandInfo(n);
  return !info.name.empty() && commandByName(info.name) != info.number;
}

}  // namespace morvanta
