# The installation, laid out as Debian lays out a game: the program in a folder of its own
# below lib/games, its data (the same on every architecture) below share/games, a launcher
# on the PATH, the desktop's entry with the game's icon at every size, AppStream data, a
# manual page; and `cpack -G DEB` packs the same tree with the package's own files. Nothing
# of the tree is written by the game: the player's files go to the XDG folders.
include(GNUInstallDirs)
set(VERDANE_INSTALL_GAMEDIR "lib/games/verdane2" CACHE STRING "The program's folder, below the prefix")
set(VERDANE_INSTALL_DATADIR "share/games/verdane2" CACHE STRING "The game's data folder, below the prefix")
set(VERDANE_INSTALL_LAUNCHERDIR "games" CACHE STRING "The launcher's folder, below the prefix")
set(VERDANE_APP_ID "com.koltrane93.verdane2")
# Folders the same whatever the umask of the one who installs or packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(game_dir ${CMAKE_BINARY_DIR}/game)
set(made ${CMAKE_BINARY_DIR}/install_files)
set(sources ${CMAKE_SOURCE_DIR}/apps/verdane/install)

# The version's date: that of the commit that set the version of project(), else of the
# last commit, else of this file. The AppStream release, the changelog's entry and the
# manual page carry it.
set(VERDANE_RELEASE_EPOCH "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct "-SVERSION ${PROJECT_VERSION}" -- CMakeLists.txt
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE VERDANE_RELEASE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT VERDANE_RELEASE_EPOCH)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE VERDANE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT VERDANE_RELEASE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt VERDANE_RELEASE_EPOCH "%s" UTC)
endif()
set(epoch_given "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${VERDANE_RELEASE_EPOCH})
string(TIMESTAMP VERDANE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VERDANE_RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${epoch_given}")

# The program finds the data from its own folder, so that the tree works under any prefix
# and DESTDIR.
file(RELATIVE_PATH data_from_program /${VERDANE_INSTALL_GAMEDIR} /${VERDANE_INSTALL_DATADIR})
target_compile_definitions(vd_platform PRIVATE KOLTA_INSTALLED_DATA="${data_from_program}")

install(TARGETS verdane RUNTIME DESTINATION ${VERDANE_INSTALL_GAMEDIR})
# A crash report names its frames from the program's own symbol table: the installed
# program keeps that table and loses only its debugging sections (lintian is told why).
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-debug
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERDANE_INSTALL_GAMEDIR}/verdane\")")
# The launcher on the PATH is a link to the program, so that the process has the game's
# name; the program keeps its file name, which names its log and crash reports.
file(RELATIVE_PATH launcher_to_program /${VERDANE_INSTALL_LAUNCHERDIR} /${VERDANE_INSTALL_GAMEDIR}/verdane)
file(MAKE_DIRECTORY ${made})
file(CREATE_LINK ${launcher_to_program} ${made}/verdane2 SYMBOLIC)
install(FILES ${made}/verdane2 DESTINATION ${VERDANE_INSTALL_LAUNCHERDIR})

# The data, the same on every architecture: the paks, the installed group state
# ("data/grm.dat", read before the paks are mounted), the whole table of keys (so that the
# game has none to add), the publisher's file and its (empty) folder of logos, which the
# game would otherwise make.
install(FILES ${game_dir}/main.pak ${game_dir}/xml.pak DESTINATION ${VERDANE_INSTALL_DATADIR})
install(FILES ${game_dir}/patches/sample.pak DESTINATION ${VERDANE_INSTALL_DATADIR}/patches)
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated_data/installation/ DESTINATION ${VERDANE_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/apps/verdane/config/installed/config.cfg.xml
        DESTINATION ${VERDANE_INSTALL_DATADIR}/config)
install(FILES ${CMAKE_SOURCE_DIR}/apps/verdane/publisher/app.xml DESTINATION ${VERDANE_INSTALL_DATADIR}/publisher)
install(DIRECTORY DESTINATION ${VERDANE_INSTALL_DATADIR}/publisher/logo)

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
install(FILES ${sources}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/verdane2)

# The package alone adds Debian's changelog and lintian's overrides, and dates every file
# and the archive by the build's SOURCE_DATE_EPOCH (the last commit's time unless one is
# given), so that two packs of the same commit are the same bytes. Once packed, its
# Installed-Size is counted as Debian's tools count it (CPack's counts the program twice,
# through the link on the PATH, and each folder as 4 KB).
configure_file(${sources}/package_files.cmake.in ${made}/package_files.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${made}/package_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${sources}/package_size.cmake)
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
# The libraries opened at run time, where the package tools do not see them: the HTTP
# library, the digests' (libcrypto), the X library (a full-screen window's state before it
# is first shown) and the decoders.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85), libssl3 (>= 3.0.0), libx11-6, libtheora0 (>= 1.0), libvpx7 (>= 1.12), libwebp7 (>= 1.2), libopenmpt0 (>= 0.6), libopenjp2-7 (>= 2.5), libjpeg62-turbo (>= 1:2.1)")
# The first line is the synopsis; CPack indents the lines after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "casual farm-management game
Plant seedlings on the ridges of your farm, water them, keep the beetles off,
gather what they give, sell it in the town's bouquet shop and help the
townsfolk with their errands, one farm day after another.")
include(CPack)
