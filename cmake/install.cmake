# SPDX-License-Identifier: GPL-3.0-or-later
# Installing (cmake --install build --prefix P, DESTDIR honoured; the Debian package in debian/
# installs through it too): the program, its sounds in a data folder of their own, the icon in
# every size drawn, a desktop entry, AppStream data and a man page; and the tests that check
# what is installed.
set(trivo_install_files "${CMAKE_BINARY_DIR}/install-files")
set(TRIVO_SOUNDS_FROM_PROGRAM "${trivo_sounds_from_program}")  # from platform.cmake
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
  set_tests_properties(install_into_scratch PROPERTIES FIXTURES_SETUP trivo_installed LABELS install)
  set_tests_properties(installed_desktop_entry_valid installed_metainfo_valid
    installed_man_page_formats PROPERTIES
    FIXTURES_REQUIRED trivo_installed
    FAIL_REGULAR_EXPRESSION "[Ww]arning|[Ee]rror|[Ff]ailed"
    LABELS install)

  # The installed copy, staged into a scratch prefix and run by a user who may write there:
  # nothing written under the prefix, its own sounds, the user's options file. It runs the game
  # on an X server of its own, so it is end-to-end as well.
  add_test(NAME installed_copy_writes_nothing_under_prefix
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/InstalledCopyWritesNothing.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/installed-run
            ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR})
  set_tests_properties(installed_copy_writes_nothing_under_prefix PROPERTIES
    TIMEOUT 120 LABELS "install;e2e")
endif()
