# Run by cpack before it packs: strips the installed program as Debian's dh_strip does, which
# also drops the .comment and .note sections that CPack's own stripping keeps.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/fontlens/fontlens")
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_FONTLENS_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "stripping ${program} failed: ${status}")
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "no program to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
