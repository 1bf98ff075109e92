cmake_minimum_required(VERSION 3.21)
# Validates the desktop entry (no errors, warnings nor hints) and the AppStream metadata with the
# desktop's own tools; skipped where they are not installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message("SKIPPED: desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) missing")
  return()
endif()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${SOURCE}/resources/io.github.fontlens.desktop"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (status ${status}):\n${out}")
endif()

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color
                        "${SOURCE}/resources/io.github.fontlens.metainfo.xml"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (status ${status}):\n${out}")
endif()
