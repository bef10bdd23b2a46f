# Game saves, the save/load and name-input dialogs, resuming a loaded game, and the volume
# balance dialog: part of the engine library.
target_sources(morvanta_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/game_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_save_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_from_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_input_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_load_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../audio/volume_balance_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../script/commands_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../shell/resume_after_load.cpp
)
