# The PNG icons, drawn from resources/fontlens.svg at build time by rsvg-convert (Debian's
# librsvg2-bin): the sizes of the desktop's hicolor theme, FONTLENS_ICON_DIR/SIZE.png.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(FONTLENS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(FONTLENS_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icons)
foreach(size ${FONTLENS_ICON_SIZES})
  set(icon ${FONTLENS_ICON_DIR}/${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FONTLENS_ICON_DIR}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
            --output ${icon} ${CMAKE_CURRENT_SOURCE_DIR}/resources/fontlens.svg
    DEPENDS resources/fontlens.svg VERBATIM)
  list(APPEND icons ${icon})
endforeach()
add_custom_target(fontlens_icons ALL DEPENDS ${icons})
