cmake_minimum_required(VERSION 3.21)
# Builds the Debian package into a scratch folder and checks its fields, its file list and that
# its program runs; skipped without the Debian packaging tools.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  message("SKIPPED: dpkg-deb or dpkg-shlibdeps (dpkg-dev) missing")
  return()
endif()

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" --config "${BUILD}/CPackConfig.cmake" -G DEB -B "${OUT}"
                WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs "${OUT}/fontlens_*.deb")
list(LENGTH debs count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (status ${status}):\n${log}")
endif()

function(field name out)
  execute_process(COMMAND ${DPKG_DEB} -f "${debs}" ${name} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
field(Package package)
field(Version version)
field(Depends depends)
field(Recommends recommends)
if(NOT package STREQUAL "fontlens" OR NOT version STREQUAL "5.2.0")
  message(FATAL_ERROR "package ${package} ${version}, not fontlens 5.2.0")
endif()
foreach(dependency afdko-bin libqt6svg6 unicode-data libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6dbus6)
  if(NOT depends MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${dependency}: ${depends}")
  endif()
endforeach()
if(NOT recommends STREQUAL "ghostscript")
  message(FATAL_ERROR "Recommends: '${recommends}', not ghostscript")
endif()

execute_process(COMMAND ${DPKG_DEB} -c "${debs}" OUTPUT_VARIABLE listing)
foreach(entry
    "./usr/bin/fontlens -> ../lib/fontlens/fontlens"
    "./usr/lib/fontlens/fontlens\n"
    "./usr/lib/fontlens/resources/spot -> ${AFDKO_DIR}/spot"
    "./usr/lib/fontlens/resources/tx -> ${AFDKO_DIR}/tx"
    "./usr/share/applications/io.github.fontlens.desktop"
    "./usr/share/metainfo/io.github.fontlens.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/io.github.fontlens.svg"
    "./usr/share/man/man1/fontlens.1"
    "./usr/share/doc/fontlens/LICENSE")
  string(FIND "${listing}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "package lacks ${entry}:\n${listing}")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n]* \\./[^\n]*" lines "${listing}")
foreach(line ${lines})
  if(NOT line MATCHES " \\./(usr/|usr/bin/.*|usr/lib/|usr/lib/fontlens/.*|usr/share/.*)$" OR line MATCHES "tst_")
    message(FATAL_ERROR "unexpected in the package: ${line}")
  endif()
endforeach()

# The packaged program runs (without a display, as --version needs none).
execute_process(COMMAND ${DPKG_DEB} -x "${debs}" "${OUT}/root" RESULT_VARIABLE status)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND "${OUT}/root/usr/lib/fontlens/fontlens" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "fontlens 5.2.0\n")
  message(FATAL_ERROR "the packaged fontlens --version: status ${status}, output '${out}'")
endif()
file(REMOVE_RECURSE "${OUT}")
