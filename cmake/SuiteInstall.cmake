# What an installation holds: the programs, the shipped templates, menu entries,
# icons, AppStream metainfo, manual pages and the package documents. The build tree
# lays out the same share/ folder beside bin/, so a built program finds its data
# exactly as an installed one does.
set(SUITE_SHARE ${CMAKE_BINARY_DIR}/share)
set(SUITE_DATA ${PROJECT_SOURCE_DIR}/data)
set(SUITE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/laurex)
set(SUITE_ICON_IDS example.laurex.edytor example.laurex.notatnik)
set(SUITE_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

# gzip -n keeps no time stamp, so the package is the same from build to build.
function(suite_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

# One program of the suite in the package, with its manual page when it has one.
function(suite_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(page ${SUITE_DATA}/man/${target}.1)
  if(EXISTS ${page})
    set(packed ${SUITE_SHARE}/man/man1/${target}.1.gz)
    file(MAKE_DIRECTORY ${SUITE_SHARE}/man/man1)
    suite_gzip(${page} ${packed})
    add_custom_target(${target}_manual ALL DEPENDS ${packed})
    install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

# The templates a new program folder gets, written by our own generator.
set(templates_stamp ${SUITE_SHARE}/laurex/Wzory.stamp)
add_custom_command(OUTPUT ${templates_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SUITE_SHARE}/laurex/Wzory
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_templates> ${SUITE_SHARE}/laurex/Wzory
  COMMAND ${CMAKE_COMMAND} -E touch ${templates_stamp}
  DEPENDS make_templates VERBATIM)
add_custom_target(shipped_templates ALL DEPENDS ${templates_stamp})
install(DIRECTORY ${SUITE_SHARE}/laurex/Wzory DESTINATION ${CMAKE_INSTALL_DATADIR}/laurex)

# Icons: the drawings in SVG and the PNG sizes made from them.
set(SUITE_ICON_PNGS)
foreach(id ${SUITE_ICON_IDS})
  set(svg ${SUITE_DATA}/icons/${id}.svg)
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size ${SUITE_ICON_SIZES})
    set(folder ${SUITE_SHARE}/icons/hicolor/${size}x${size}/apps)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${folder}/${id}.png
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/${id}.png ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND SUITE_ICON_PNGS ${folder}/${id}.png)
    install(FILES ${folder}/${id}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endforeach()

install(FILES ${SUITE_DATA}/desktop/example.laurex.edytor.desktop ${SUITE_DATA}/desktop/example.laurex.notatnik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The type of diploma files, so a double-click opens them in the editor.
install(FILES ${SUITE_DATA}/mime/laurex.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

configure_file(${SUITE_DATA}/metainfo/example.laurex.edytor.metainfo.xml.in
               ${SUITE_SHARE}/metainfo/example.laurex.edytor.metainfo.xml @ONLY)
install(FILES ${SUITE_SHARE}/metainfo/example.laurex.edytor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

configure_file(${SUITE_DATA}/doc/copyright.in ${SUITE_SHARE}/doc/laurex/copyright @ONLY)
configure_file(${SUITE_DATA}/doc/changelog.in ${SUITE_SHARE}/doc/laurex/changelog @ONLY)
suite_gzip(${SUITE_SHARE}/doc/laurex/changelog ${SUITE_SHARE}/doc/laurex/changelog.gz)
add_custom_target(package_documents ALL DEPENDS ${SUITE_SHARE}/doc/laurex/changelog.gz)
install(FILES ${SUITE_SHARE}/doc/laurex/copyright ${SUITE_SHARE}/doc/laurex/changelog.gz DESTINATION ${SUITE_DOCDIR})

# The window icons are the same pictures, built into the programs.
add_custom_target(suite_icons ALL DEPENDS ${SUITE_ICON_PNGS})
qt_add_resources(shared_ui suite_icons_resource PREFIX /icons BASE ${SUITE_SHARE}/icons/hicolor FILES ${SUITE_ICON_PNGS})
