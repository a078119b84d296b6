# The installation, laid out as a Debian game: the program with its paks and its data in a
# folder of its own (it reads them beside itself), a launcher on the PATH, the desktop's
# entry with the game's icon at every size, AppStream data, a manual page; and `cpack -G DEB`
# packs the same tree. Nothing of the tree is written by the game: the player's files go to
# the XDG folders.
include(GNUInstallDirs)
set(VERDANE_INSTALL_GAMEDIR "lib/games/verdane2" CACHE STRING "The game's own folder, below the prefix")
set(VERDANE_INSTALL_LAUNCHERDIR "games" CACHE STRING "The launcher's folder, below the prefix")
set(VERDANE_APP_ID "com.koltrane93.verdane2")

set(game_dir ${CMAKE_BINARY_DIR}/game)
set(made ${CMAKE_BINARY_DIR}/install_files)
set(sources ${CMAKE_SOURCE_DIR}/apps/verdane/install)

install(TARGETS verdane RUNTIME DESTINATION ${VERDANE_INSTALL_GAMEDIR})
# A crash report names its frames from the program's own symbol table: the installed
# program keeps that table and loses only its debugging sections (lintian is told why).
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-debug
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERDANE_INSTALL_GAMEDIR}/verdane\")")
install(FILES ${sources}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME verdane2)
install(FILES ${game_dir}/main.pak ${game_dir}/xml.pak DESTINATION ${VERDANE_INSTALL_GAMEDIR})
install(FILES ${game_dir}/patches/sample.pak DESTINATION ${VERDANE_INSTALL_GAMEDIR}/patches)
# The installed group state ("data/grm.dat"), read before the paks are mounted.
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated_data/installation/ DESTINATION ${VERDANE_INSTALL_GAMEDIR})
# The whole table of keys, so that the game has none to add beside itself; the publisher's
# file and its (empty) folder of logos, which the game would otherwise make.
install(FILES ${CMAKE_SOURCE_DIR}/apps/verdane/config/installed/config.cfg.xml
        DESTINATION ${VERDANE_INSTALL_GAMEDIR}/config)
install(FILES ${CMAKE_SOURCE_DIR}/apps/verdane/publisher/app.xml DESTINATION ${VERDANE_INSTALL_GAMEDIR}/publisher)
install(DIRECTORY DESTINATION ${VERDANE_INSTALL_GAMEDIR}/publisher/logo)

# The launcher finds the program from its own place, so that the tree works under any
# prefix and DESTDIR.
file(RELATIVE_PATH VERDANE_LAUNCHER_TO_PROGRAM /${VERDANE_INSTALL_LAUNCHERDIR} /${VERDANE_INSTALL_GAMEDIR})
configure_file(${sources}/verdane2.sh ${made}/verdane2 @ONLY)
install(PROGRAMS ${made}/verdane2 DESTINATION ${VERDANE_INSTALL_LAUNCHERDIR})

install(FILES ${sources}/${VERDANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${sources}/${VERDANE_APP_ID}.metainfo.xml ${made}/${VERDANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${made}/${VERDANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon drawn by the sample generator, as the window's icon is.
set(icons ${made}/icons)
add_custom_command(OUTPUT ${made}/icons.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${icons}
    COMMAND samplegen --icons ${icons} ${VERDANE_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${made}/icons.stamp
    DEPENDS samplegen
    COMMENT "Drawing the game's icons for the desktop")

# The manual page and the Debian changelog, compressed as Debian keeps them.
set(VERDANE_DEB_VERSION ${PROJECT_VERSION}-1)
configure_file(${sources}/verdane2.6 ${made}/verdane2.6 @ONLY)
configure_file(${sources}/changelog.Debian ${made}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${made}/verdane2.6.gz ${made}/changelog.Debian.gz
    COMMAND gzip -9nf -k ${made}/verdane2.6 ${made}/changelog.Debian
    DEPENDS ${made}/verdane2.6 ${made}/changelog.Debian
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(install_files ALL DEPENDS ${made}/icons.stamp ${made}/verdane2.6.gz ${made}/changelog.Debian.gz)

install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${made}/verdane2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${sources}/copyright ${made}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/verdane2)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verdane2)
set(CPACK_PACKAGE_VENDOR Koltrane93)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Verdane 2 developers <developers@verdane2.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The HTTP library and the decoders are opened at run time, where the package tools
# do not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85), libtheora0 (>= 1.0), libvpx7 (>= 1.12), libwebp7 (>= 1.2), libopenmpt0 (>= 0.6), libopenjp2-7 (>= 2.5), libjpeg62-turbo (>= 1:2.1)")
# The first line is the synopsis; CPack indents the lines after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "casual farm-management game
Plant seedlings on the ridges of your farm, water them, keep the beetles off,
gather what they give, sell it in the town's bouquet shop and help the
townsfolk with their errands, one farm day after another.")
include(CPack)
