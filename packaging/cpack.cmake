# The Debian package, built by `cpack -G DEB` in the build folder (scripts/package does it
# and runs lintian over the result). Installed under /usr whatever the build's prefix.
set(MORVANTA_PACKAGE_MAINTAINER
    "morvanta maintainers <maintainers@users.noreply.c-seed-16113ffd.example>"
    CACHE STRING "Maintainer of the Debian package: NAME <ADDRESS>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvanta)
set(CPACK_PACKAGE_VENDOR "the morvanta developers")
set(CPACK_PACKAGE_CONTACT "${MORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "engine for Japanese visual novels made for Windows")
# Lines under 80 columns, as Debian's tools show them; an empty line parts paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "morvanta plays Japanese visual novels and adventure games made for a
Windows engine of the same family, from the games' own files, byte for byte:
scenarios, messages, pictures, sounds, MIDI music, movies, saves and settings
behave as on the system the games were made for.

The package holds the engine (morvanta), its headless runner (morvanta-run),
the authoring tools (mvtasm, mvtimg, mvtlink, mvtmsg, mvtcheck, mvtgame), the
engine and scenario updaters that ship with such games (mvtUpdt, mvtSUpdt)
and a sample game with its sources.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVANTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The sound output, the MIDI synthesiser and FFmpeg are loaded with dlopen when first used,
# so dpkg-shlibdeps cannot see them in the programs: name the packages that hold the very
# libraries the build was made against. Without dpkg (not a Debian system) they are left out.
find_program(MORVANTA_DPKG_QUERY dpkg-query)
set(late_packages)
if(MORVANTA_DPKG_QUERY)
  find_package(PkgConfig REQUIRED)
  foreach(module sdl2 fluidsynth libavformat libavcodec libavutil libswresample libswscale)
    pkg_check_modules(MORVANTA_DEB_${module} QUIET ${module})
    if(NOT MORVANTA_DEB_${module}_FOUND)
      continue()
    endif()
    list(GET MORVANTA_DEB_${module}_LINK_LIBRARIES 0 file)
    morvanta_soname(soname ${file})
    get_filename_component(dir ${file} DIRECTORY)
    execute_process(COMMAND ${MORVANTA_DPKG_QUERY} -S ${dir}/${soname}
                    OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    # "libsdl2-2.0-0:amd64: /usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0"
    if(NOT failed AND owner MATCHES "^([^:,]+)")
      list(APPEND late_packages ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES late_packages)
list(JOIN late_packages ", " late_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
if(late_depends)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${late_depends}")
endif()
# MIDI music stays silent without a SoundFont; everything else plays.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")

include(CPack)
