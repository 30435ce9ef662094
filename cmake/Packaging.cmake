# Installation layout and the Debian package.
#
# `cmake --install` gives the usual freedesktop tree under the prefix: the program in bin/, its desktop
# entry, AppStream metadata, hicolor icons, copyright file and changelog under share/. Everything else the
# program shows is compiled into it as Qt resources, so the installed tree never refers back to the source
# or build folders. Only what is listed here is installed: the tests, the benchmarks and the sample
# generator stay in the build.

include(GNUInstallDirs)

# One id names the desktop entry, the metadata and the icon; desktops match them by it.
set(LUMBROOK_APP_ID app.lumbrook.lumbrook)
set(LUMBROOK_ICON_SIZES 16 32 48 64 128 256)

# The package's folders must not depend on the umask of whoever builds it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS lumbrook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/${LUMBROOK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${LUMBROOK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${LUMBROOK_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${LUMBROOK_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LUMBROOK_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${LUMBROOK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The copyright file goes as it is; the changelog is compressed the way Debian keeps it, with no time
# stamp in the gzip header, so two builds of one version give the same package.
set(LUMBROOK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumbrook)
set(LUMBROOK_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${LUMBROOK_CHANGELOG_GZ}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${LUMBROOK_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${LUMBROOK_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${LUMBROOK_CHANGELOG_GZ}
        DESTINATION ${LUMBROOK_DOC_DIR})

set(LUMBROOK_PACKAGE_MAINTAINER "Lumbrook Maintainers <maintainers@lumbrook.app>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumbrook)
set(CPACK_PACKAGE_VENDOR "The Lumbrook developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Browse, preview and edit RapidWeaver themes")
set(CPACK_PACKAGE_DESCRIPTION
  "Lumbrook lists the themes that ship with RapidWeaver, the ones you installed
and any folder of downloaded themes, and shows their previews. It edits their
style sheets, templates and scripts, replaces their pictures keeping backups,
and duplicates, renames, saves copies of and installs themes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMBROOK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links (Qt, GLib, Hunspell). The plugins Qt loads at
# run time are not linked, so they are named here: the TIFF and other picture formats the themes use,
# and the platform plugins; ca-certificates lets the version check trust the maker's server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, ca-certificates")
# The spelling dictionary is welcome but the editor works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us")

include(CPack)
