# msg.dat and its escape codes: plain code over bytes, no shell or platform. Included from
# engine/CMakeLists.txt; needs the target morvanta_common.
add_library(morvanta_text_io STATIC
  ${PROJECT_SOURCE_DIR}/engine/text/message_escape.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/message_file.cpp
)
target_include_directories(morvanta_text_io PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_text_io PUBLIC morvanta_common)
morvanta_warnings(morvanta_text_io)
