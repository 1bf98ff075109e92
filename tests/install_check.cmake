cmake_minimum_required(VERSION 3.21)
# Installs into a temporary prefix, and into /usr under a temporary DESTDIR, and checks that
# everything lands in its place, the links point where they should, the install manifest lists
# every file and the installed program answers.
set(files
  bin/fontlens lib/fontlens/fontlens lib/fontlens/resources/spot lib/fontlens/resources/tx
  share/applications/io.github.fontlens.desktop
  share/metainfo/io.github.fontlens.metainfo.xml
  share/icons/hicolor/scalable/apps/io.github.fontlens.svg
  share/man/man1/fontlens.1.gz
  share/doc/fontlens/LICENSE share/doc/fontlens/copyright share/doc/fontlens/changelog.Debian.gz)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/io.github.fontlens.png)
endforeach()

# `root` is where the files are; the manifest names them under `prefix` (without DESTDIR).
# `tools` is where the resources' links lead: absolute, or relative where the tools live under
# the prefix.
function(check_install root prefix tools)
  file(STRINGS "${BUILD}/install_manifest.txt" manifest)
  foreach(path ${files})
    if(NOT EXISTS "${root}/${path}" AND NOT IS_SYMLINK "${root}/${path}")
      message(FATAL_ERROR "not installed: ${root}/${path}")
    endif()
    if(NOT "${prefix}/${path}" IN_LIST manifest)
      message(FATAL_ERROR "not in install_manifest.txt: ${prefix}/${path}")
    endif()
  endforeach()
  foreach(link "bin/fontlens=../lib/fontlens/fontlens" "lib/fontlens/resources/spot=${tools}/spot"
               "lib/fontlens/resources/tx=${tools}/tx")
    string(REPLACE "=" ";" pair "${link}")
    list(GET pair 0 path)
    list(GET pair 1 expected)
    file(READ_SYMLINK "${root}/${path}" target)
    if(NOT target STREQUAL expected)
      message(FATAL_ERROR "${path} links to ${target}, not ${expected}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-destdir")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
check_install("${PREFIX}" "${PREFIX}" "${AFDKO_DIR}")

file(READ "${PREFIX}/share/applications/io.github.fontlens.desktop" entry)
foreach(line "Exec=fontlens %F" "MimeType=font/otf;font/ttf;font/collection;" "Icon=io.github.fontlens"
             "StartupWMClass=fontlens")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks: ${line}")
  endif()
endforeach()

# The installed program starts through its link and answers without a display.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
execute_process(COMMAND "${PREFIX}/bin/fontlens" --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "fontlens 5.2.0\n")
  message(FATAL_ERROR "bin/fontlens --version: status ${status}, output '${out}'")
endif()

# A packager's install: the same layout under /usr.
set(ENV{DESTDIR} "${PREFIX}-destdir")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE status OUTPUT_QUIET)
unset(ENV{DESTDIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install into /usr failed: ${status}")
endif()
# Debian's policy: links within /usr are relative.
set(tools "${AFDKO_DIR}")
if(AFDKO_DIR STREQUAL "/usr/libexec/afdko")
  set(tools ../../../libexec/afdko)
endif()
check_install("${PREFIX}-destdir/usr" /usr "${tools}")

file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-destdir")
