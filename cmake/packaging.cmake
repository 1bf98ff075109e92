# Installing fontlens, and its Debian package (cpack -G DEB), built to Debian's policy: relative
# links, a compressed manual page and changelog, a DEP-5 copyright file, PNG icons from 16 to
# 512 pixels and a stripped program.
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# The program and its resources folder stay together in lib/fontlens on every prefix (/usr too:
# no architecture folder), and bin/fontlens links to it.
set(FONTLENS_LIBEXEC lib/fontlens)
install(TARGETS fontlens RUNTIME DESTINATION ${FONTLENS_LIBEXEC})
# The links are made when installing, relative where the tools live under the same prefix (as
# in /usr), and installed as links, so that the install manifest and the package list them.
set(install_links ${CMAKE_CURRENT_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${install_links}/bin)
file(CREATE_LINK ../${FONTLENS_LIBEXEC}/fontlens ${install_links}/bin/fontlens SYMBOLIC)
install(FILES ${install_links}/bin/fontlens DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "set(FONTLENS_AFDKO_DIR \"${AFDKO_DIR}\")
  set(FONTLENS_RESOURCES_DIR \"${FONTLENS_LIBEXEC}/resources\")
  set(FONTLENS_LINKS \"${install_links}/resources\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/installlinks.cmake)

install(FILES resources/io.github.fontlens.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/io.github.fontlens.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/fontlens.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME io.github.fontlens.svg)
foreach(size ${FONTLENS_ICON_SIZES})
  install(FILES ${FONTLENS_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME io.github.fontlens.png)
endforeach()

# The maintainer signs the package and its changelog: DEBFULLNAME and DEBEMAIL, as Debian's
# tools read them, when they are set.
set(maintainer "The fontlens developers <fontlens@users.noreply.github.com>")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(FONTLENS_MAINTAINER "${maintainer}" CACHE STRING "Maintainer field of the Debian package")
if(FONTLENS_MAINTAINER MATCHES "@localhost>$") # the former default, no address to reach
  set(FONTLENS_MAINTAINER "${maintainer}" CACHE STRING "Maintainer field of the Debian package" FORCE)
endif()

# Compressed as Debian wants them (-n: no name nor time stamp, so that builds repeat).
configure_file(debian/changelog.in changelog.Debian @ONLY)
set(compressed)
foreach(pair "resources/fontlens.1=fontlens.1.gz" "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian=changelog.Debian.gz")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  get_filename_component(source "${source}" ABSOLUTE)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP} -9nc ${source} > ${output} DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${output})
endforeach()
add_custom_target(fontlens_compressed ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/fontlens.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The license text stays out of the package, whose copyright file points to Debian's copy.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT license)

# What lintian is told to accept in the package only, each with its reason.
install(FILES debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fontlens
  COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
# The package takes everything but the license component, and its lintian overrides.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};fontlens;Unspecified;/;${CMAKE_BINARY_DIR};fontlens;deb;/")
set(CPACK_PACKAGE_NAME fontlens)
set(CPACK_PACKAGE_VENDOR "The fontlens developers")
set(CPACK_PACKAGE_CONTACT ${FONTLENS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "inspect OpenType and TrueType fonts with the AFDKO tools")
# Lines of at most 80 characters, as Debian's package managers show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "fontlens shows what is inside a font file (.otf, .ttf, .ttc): the table"
  "reports of the AFDKO tools spot and tx in searchable text windows, proofs as"
  "PostScript or PDF, and a browser of the font's cmap subtables.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins and tools that no library link shows: the SVG icon, Wayland, the tools it runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "afdko-bin, libqt6svg6, qt6-wayland, unicode-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ghostscript")
# Proofs are written as PDF and PostScript.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "evince | pdf-viewer")
# Strips the program as Debian's own tools do (cmake/debstrip.cmake), and counts
# Installed-Size as dpkg does (cmake/debsize.cmake).
set(CPACK_FONTLENS_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debstrip.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debsize.cmake)
include(CPack)
