# morvanta_soname(VAR LIBRARY_FILE): the name a program loads LIBRARY_FILE by at run time
# (its SONAME), for libraries the engine binds only when it needs them.
function(morvanta_soname var library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library}
                  OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_QUIET)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "cannot tell the run-time name of ${library}")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# morvanta_late_library(TARGET PREFIX MODULE...): TARGET compiles against the pkg-config
# MODULEs but does not link them; each library's run-time name is given to the code as
# MORVANTA_SONAME_<NAME> (NAME upper-cased, "lib" and anything not a letter or digit
# dropped: libavformat -> AVFORMAT, sdl2 -> SDL2).
function(morvanta_late_library target prefix)
  pkg_check_modules(${prefix} REQUIRED ${ARGN})
  target_include_directories(${target} SYSTEM PRIVATE ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${target} PRIVATE ${${prefix}_CFLAGS_OTHER})
  foreach(module ${ARGN})
    string(REGEX REPLACE "^lib" "" key "${module}")
    string(TOUPPER "${key}" key)
    string(REGEX REPLACE "[^A-Z0-9]" "" key "${key}")
    pkg_check_modules(MORVANTA_LATE_${key} REQUIRED ${module})
    list(GET MORVANTA_LATE_${key}_LINK_LIBRARIES 0 file)
    morvanta_soname(soname ${file})
    target_compile_definitions(${target} PRIVATE MORVANTA_SONAME_${key}="${soname}")
  endforeach()
endfunction()
