# Installs into a temporary prefix and checks that the desktop finds the program there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
foreach(path bin/fontlens lib/fontlens/fontlens lib/fontlens/resources/spot lib/fontlens/resources/tx
             share/applications/io.github.fontlens.desktop
             share/icons/hicolor/scalable/apps/io.github.fontlens.svg)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/io.github.fontlens.desktop" entry)
foreach(line "Exec=fontlens %F" "MimeType=font/otf;font/ttf;font/collection;" "Icon=io.github.fontlens")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks: ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
