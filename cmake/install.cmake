# Installing (cmake --install build --prefix P, DESTDIR honoured) and the .deb (cpack -G DEB):
# the program, its sounds in a data folder of their own, the icon in every size drawn, a
# desktop entry, AppStream data and a man page; and the tests that check what is installed.
set(trivo_install_files "${CMAKE_BINARY_DIR}/install-files")
set(TRIVO_SOUNDS_FROM_PROGRAM "${trivo_sounds_from_program}")  # from platform.cmake
string(REGEX REPLACE "^https://github.com/" "https://raw.githubusercontent.com/"
  TRIVO_RAW_FILES_URL "${PROJECT_HOMEPAGE_URL}/main")
foreach(file trivo.desktop trivo.metainfo.xml trivo.6)
  configure_file("${CMAKE_SOURCE_DIR}/resources/install/${file}.in"
    "${trivo_install_files}/${file}" @ONLY)
endforeach()

install(TARGETS trivo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES resources/sounds/T_Carta.wav resources/sounds/F_Trivo.wav
  DESTINATION "${TRIVO_INSTALL_SOUNDDIR}")
# resources/icons/trivo-<size>.png is the <size>x<size> icon.
file(GLOB trivo_icons CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/icons/trivo-*.png")
foreach(icon IN LISTS trivo_icons)
  string(REGEX MATCH "trivo-([0-9]+)\\.png$" size_match "${icon}")
  install(FILES "${icon}" RENAME "${TRIVO_APP_ID}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps")
endforeach()
install(FILES "${trivo_install_files}/trivo.desktop" RENAME "${TRIVO_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${trivo_install_files}/trivo.metainfo.xml" RENAME "${TRIVO_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${trivo_install_files}/trivo.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The .deb: its Depends come from the libraries the program links (dpkg-shlibdeps), plus the
# Qt platform plugins without which no window opens; the desktop's sound plugin, the default
# sound and the fonts the windows are laid out for are recommended.
set(TRIVO_MAINTAINER "Trivo developers <trivo-game@users.noreply.github.com>"
  CACHE STRING "The Maintainer field of the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trivo)
set(CPACK_PACKAGE_VENDOR "Trivo developers")
set(CPACK_PACKAGE_CONTACT "${TRIVO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description as dpkg shows it: lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "One player against the computer with a 40-card deck: each side plays one card a"
  "turn and must capture with it when it can, taking a table card of the same rank or"
  "else two, three or four cards whose ranks add up to it; taking the whole table is"
  "a sweep. Three deck styles (Piacentine, Napoletane and French), Italian and"
  "English texts, sounds, options kept between runs and a help document.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, sound-theme-freedesktop, fonts-liberation")
include(CPack)

if(BUILD_TESTING)
  set(trivo_layout ${CMAKE_SOURCE_DIR} ${TRIVO_APP_ID}
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR} ${CMAKE_INSTALL_MANDIR})
  set(trivo_installed "${CMAKE_BINARY_DIR}/install-check/root/usr")

  # cmake --install into a scratch DESTDIR: exactly the expected files, each icon of its size;
  # then the desktop entry, the AppStream data and the man page as installed.
  add_test(NAME install_into_scratch
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/InstallIntoScratch.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install-check ${trivo_layout})
  add_test(NAME installed_desktop_entry_valid
    COMMAND desktop-file-validate
            "${trivo_installed}/${CMAKE_INSTALL_DATADIR}/applications/${TRIVO_APP_ID}.desktop")
  add_test(NAME installed_metainfo_valid
    COMMAND appstreamcli validate --no-net --explain
            "${trivo_installed}/${CMAKE_INSTALL_DATADIR}/metainfo/${TRIVO_APP_ID}.metainfo.xml")
  # man prints groff's warnings on stderr and the page on stdout.
  add_test(NAME installed_man_page_formats
    COMMAND ${TRIVO_BASH} -c "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \"$1\" 2>&1 >/dev/null"
            man "${trivo_installed}/${CMAKE_INSTALL_MANDIR}/man6/trivo.6")
  set_tests_properties(install_into_scratch PROPERTIES FIXTURES_SETUP trivo_installed)
  set_tests_properties(installed_desktop_entry_valid installed_metainfo_valid
    installed_man_page_formats PROPERTIES
    FIXTURES_REQUIRED trivo_installed
    FAIL_REGULAR_EXPRESSION "[Ww]arning|[Ee]rror|[Ff]ailed")

  # The installed copy, staged into a scratch prefix and run by a user who may write there:
  # nothing written under the prefix, its own sounds, the user's options file.
  add_test(NAME installed_copy_writes_nothing_under_prefix
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/InstalledCopyWritesNothing.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/installed-run
            ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR})
  set_tests_properties(installed_copy_writes_nothing_under_prefix PROPERTIES TIMEOUT 120)

  # The .deb made, checked, unpacked and started from elsewhere (tests/e2e/InstallDeb.sh).
  add_test(NAME deb_package_installs_and_runs
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/InstallDeb.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/deb-check ${trivo_layout})
  set_tests_properties(deb_package_installs_and_runs PROPERTIES TIMEOUT 120)
endif()
