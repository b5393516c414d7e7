# The maker's contact details, the error box captions and the update server: product settings, kept in one place.
# An installation (or a test) can point the update check at another server with -DLAUREX_UPDATE_URL=...
set(LAUREX_MAKER_NAME "Pracownia Laurex s.c." CACHE STRING "Maker's name shown in the about box")
set(LAUREX_MAKER_STREET "ul. Ogrodowa 12" CACHE STRING "Maker's street address")
set(LAUREX_MAKER_TOWN "30-001 Kraków" CACHE STRING "Maker's postcode and town")
set(LAUREX_MAKER_PHONE "tel. (12) 345 67 89" CACHE STRING "Maker's telephone number")
set(LAUREX_MAKER_WEB "www.laurex.example" CACHE STRING "Maker's web address (host name)")
set(LAUREX_MAKER_MAIL "biuro@laurex.example" CACHE STRING "Maker's e-mail address")
set(LAUREX_COPYRIGHT "© Pracownia Laurex" CACHE STRING "Copyright line of the notes window")
set(LAUREX_ERROR_CAPTION "Edytor dyplomów" CACHE STRING "Caption of the diploma editor's error box")
set(NOTES_ERROR_CAPTION "Notatnik" CACHE STRING "Caption of the notes program's error box")
set(TERMINY_ERROR_CAPTION "Terminarz" CACHE STRING "Caption of the scheduler's error box")
set(ARCHIWIZATOR_ERROR_CAPTION "Ochrona danych" CACHE STRING "Caption of the archiver's error box")
# The date of this version (changes with the project version): for the AppStream
# release and the package changelog.
set(LAUREX_RELEASE_DATE "2026-12-16")
set(LAUREX_RELEASE_DATE_RFC "Wed, 16 Dec 2026 08:00:00 +0000")
set(LAUREX_UPDATE_URL "http://www.laurex.example/aktualizacje/20.txt" CACHE STRING "Version file URL of the update check")
# The shipped data (templates) as seen from the installed programs; the build tree
# mirrors the installed layout, so the same relative path works in both.
file(RELATIVE_PATH LAUREX_DATA_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/laurex)
configure_file(${CMAKE_SOURCE_DIR}/src/shared/model/product/product_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/shared/model/product/product_settings.h @ONLY)
