# The Debian package: laurex_<version>_amd64.deb in the build folder. Library
# dependencies come from the binaries; the fonts the windows are designed in and
# Qt's Polish texts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME laurex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${LAUREX_MAKER_NAME} <${LAUREX_MAKER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "diploma editor and notes for school offices (Polish)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# QtKeychain opens libsecret only when it runs, so the library check cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, libsecret-1-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${LAUREX_MAKER_WEB}/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Edytor dyplomów prepares diplomas on background templates from a numbered
catalogue, with a header, a recipient line and six body lines, each with its
own font, colour and position, a live preview and one-page printing.
Notatnik keeps a numbered list of topics with a note for each.

The user interface is Polish. The menu entries keep all data in the folder
Laurex in the user's home folder.")
include(CPack)
