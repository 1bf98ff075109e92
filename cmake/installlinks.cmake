# Run when installing: links resources/spot and resources/tx to the AFDKO tools, relative when
# the tools live under the install prefix (Debian's policy for links within /usr), absolute
# otherwise. FONTLENS_AFDKO_DIR, FONTLENS_RESOURCES_DIR and FONTLENS_LINKS come from
# cmake/packaging.cmake.
set(resources "${CMAKE_INSTALL_PREFIX}/${FONTLENS_RESOURCES_DIR}")
file(MAKE_DIRECTORY "${FONTLENS_LINKS}")
foreach(tool spot tx)
  set(target "${FONTLENS_AFDKO_DIR}/${tool}")
  string(FIND "${target}" "${CMAKE_INSTALL_PREFIX}/" at)
  if(at EQUAL 0)
    file(RELATIVE_PATH target "${resources}" "${target}")
  endif()
  file(REMOVE "${FONTLENS_LINKS}/${tool}")
  file(CREATE_LINK "${target}" "${FONTLENS_LINKS}/${tool}" SYMBOLIC)
  file(INSTALL DESTINATION "${resources}" TYPE FILE FILES "${FONTLENS_LINKS}/${tool}")
endforeach()
