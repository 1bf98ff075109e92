cmake_minimum_required(VERSION 3.21)
# Builds the Debian package into a scratch folder and checks its fields, its file list, its
# program and what lintian says of it; skipped without the Debian packaging tools.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(LINTIAN lintian)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS OR NOT LINTIAN)
  message("SKIPPED: dpkg-deb, dpkg-shlibdeps (dpkg-dev) or lintian missing")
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
field(Suggests suggests)
field(Maintainer maintainer)
field(Installed-Size installed_size)
if(NOT package STREQUAL "fontlens" OR NOT version STREQUAL "5.2.0-1")
  message(FATAL_ERROR "package ${package} ${version}, not fontlens 5.2.0-1")
endif()
if(NOT maintainer MATCHES "^[^<>]+ <[^@<>]+@[^@<>]+\\.[a-z]+>$" OR maintainer MATCHES "@localhost")
  message(FATAL_ERROR "Maintainer is no name and mail address: '${maintainer}'")
endif()
if(NOT suggests STREQUAL "evince | pdf-viewer")
  message(FATAL_ERROR "Suggests: '${suggests}', not a PDF viewer")
endif()
foreach(dependency afdko-bin libqt6svg6 qt6-wayland unicode-data libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6)
  if(NOT depends MATCHES "(^|, )${dependency}( |,|$)")
    message(FATAL_ERROR "Depends lacks ${dependency}: ${depends}")
  endif()
endforeach()
# The program speaks to its running copy through plain local sockets: Qt Network stays unloaded.
if(depends MATCHES "libqt6network6")
  message(FATAL_ERROR "Depends names Qt Network, which the program does not link: ${depends}")
endif()
if(NOT recommends STREQUAL "ghostscript")
  message(FATAL_ERROR "Recommends: '${recommends}', not ghostscript")
endif()

execute_process(COMMAND ${DPKG_DEB} -c "${debs}" OUTPUT_VARIABLE listing)
foreach(entry
    "./usr/bin/fontlens -> ../lib/fontlens/fontlens"
    "./usr/lib/fontlens/fontlens\n"
    "./usr/lib/fontlens/resources/spot -> ../../../libexec/afdko/spot"
    "./usr/lib/fontlens/resources/tx -> ../../../libexec/afdko/tx"
    "./usr/share/applications/io.github.fontlens.desktop"
    "./usr/share/metainfo/io.github.fontlens.metainfo.xml"
    "./usr/share/icons/hicolor/scalable/apps/io.github.fontlens.svg"
    "./usr/share/icons/hicolor/16x16/apps/io.github.fontlens.png"
    "./usr/share/icons/hicolor/48x48/apps/io.github.fontlens.png"
    "./usr/share/icons/hicolor/512x512/apps/io.github.fontlens.png"
    "./usr/share/man/man1/fontlens.1.gz"
    "./usr/share/doc/fontlens/copyright"
    "./usr/share/doc/fontlens/changelog.Debian.gz"
    "./usr/share/lintian/overrides/fontlens")
  string(FIND "${listing}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "package lacks ${entry}:\n${listing}")
  endif()
endforeach()
# The copyright file stands for the license text, which Debian keeps in common-licenses.
string(FIND "${listing}" "/LICENSE" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the package ships the license text beside its copyright file:\n${listing}")
endif()
string(REGEX MATCHALL "[^\n]* \\./[^\n]*" lines "${listing}")
foreach(line ${lines})
  if(NOT line MATCHES " \\./(|usr/|usr/bin/.*|usr/lib/|usr/lib/fontlens/.*|usr/share/.*)$" OR line MATCHES "tst_")
    message(FATAL_ERROR "unexpected in the package: ${line}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x "${debs}" "${OUT}/root" RESULT_VARIABLE status)
# Installed-Size counts the files themselves in KiB (at least one each), not what links lead to.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${OUT}/root/*")
set(least 0)
set(most 0)
foreach(entry ${entries})
  set(kib 0)
  if(NOT IS_SYMLINK "${entry}" AND NOT IS_DIRECTORY "${entry}")
    file(SIZE "${entry}" bytes)
    math(EXPR kib "(${bytes} + 1023) / 1024")
  endif()
  math(EXPR least "${least} + ${kib}")
  math(EXPR most "${most} + ${kib} + 1")
endforeach()
if(installed_size LESS least OR installed_size GREATER most)
  message(FATAL_ERROR "Installed-Size is ${installed_size} KiB for ${least} KiB in files")
endif()

# The changelog names the package's version, and the manual page is the one of the sources.
execute_process(COMMAND gzip -dc "${OUT}/root/usr/share/doc/fontlens/changelog.Debian.gz" OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^fontlens \\(${version}\\) ")
  message(FATAL_ERROR "the changelog does not begin with version ${version}:\n${changelog}")
endif()
execute_process(COMMAND gzip -dc "${OUT}/root/usr/share/man/man1/fontlens.1.gz" OUTPUT_VARIABLE manual)
file(READ "${SOURCE}/resources/fontlens.1" source_manual)
if(NOT manual STREQUAL source_manual)
  message(FATAL_ERROR "the packaged manual page differs from resources/fontlens.1")
endif()

# lintian: no errors, no warnings, and none of the hardening or stripping notes.
execute_process(COMMAND ${LINTIAN} --display-info --no-tag-display-limit "${debs}"
                OUTPUT_VARIABLE verdict ERROR_VARIABLE lintian_log)
string(REGEX MATCHALL "(^|\n)(E|W|I): [^\n]*" tags "${verdict}")
set(faults)
foreach(tag ${tags})
  string(STRIP "${tag}" tag)
  if(tag MATCHES "^(E|W):" OR tag MATCHES " (hardening-[a-z-]+|binary-has-unneeded-section)( |$)")
    list(APPEND faults "${tag}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n" faults)
  message(FATAL_ERROR "lintian:\n${faults}\n\nAll it said:\n${verdict}")
endif()

# The packaged program runs (without a display, as --version needs none).
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND "${OUT}/root/usr/lib/fontlens/fontlens" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "fontlens 5.2.0\n")
  message(FATAL_ERROR "the packaged fontlens --version: status ${status}, output '${out}'")
endif()
file(REMOVE_RECURSE "${OUT}")
