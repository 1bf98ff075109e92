cmake_minimum_required(VERSION 3.21)
# Installs into a temporary prefix, and into /usr under a temporary DESTDIR, and checks that
# everything lands in its place, the links point where they should, the install manifest lists
# every file and the installed program answers.
set(files
  bin/fontlens lib/fontlens/fontlens lib/fontlens/resources/spot lib/fontlens/resources/tx
  share/applications/io.github.fontlens.desktop
  share/metainfo/io.github.fontlens.metainfo.xml
  share/icons/hicolor/scalable/apps/io.github.fontlens.svg
  share/man/man1/fontlens.1
  share/doc/fontlens/LICENSE)

# `root` is where the files are; the manifest names them under `prefix` (without DESTDIR).
function(check_install root prefix)
  file(STRINGS "${BUILD}/install_manifest.txt" manifest)
  foreach(path ${files})
    if(NOT EXISTS "${root}/${path}" AND NOT IS_SYMLINK "${root}/${path}")
      message(FATAL_ERROR "not installed: ${root}/${path}")
    endif()
    if(NOT "${prefix}/${path}" IN_LIST manifest)
      message(FATAL_ERROR "not in install_manifest.txt: ${prefix}/${path}")
    endif()
  endforeach()
  foreach(link "bin/fontlens=../lib/fontlens/fontlens" "lib/fontlens/resources/spot=${AFDKO_DIR}/spot"
               "lib/fontlens/resources/tx=${AFDKO_DIR}/tx")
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
check_install("${PREFIX}" "${PREFIX}")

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
check_install("${PREFIX}-destdir/usr" /usr)

file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-destdir")
