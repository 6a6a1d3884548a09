# The Debian package: `cpack -G DEB` in a build folder (scripts/package makes
# the release one in build/package/). Everything the install rules put under
# the prefix goes into one package, ostrani_<version>_<arch>.deb; its
# dependencies on shared libraries are found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME "ostrani")
set(CPACK_PACKAGE_VENDOR "The Ostrani developers")
set(CPACK_PACKAGE_CONTACT "The Ostrani developers <ostrani@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operate data loggers on the Kovinet sensor bus")
set(CPACK_PACKAGE_DESCRIPTION
"Ostrani connects to the battery-powered data loggers on a Kovinet sensor bus,
reads out their recorded measurements, keeps them in data files, exports them
as delimited text, shows them in diagrams and computes derived series. It
comes with ostrani-cli for scripts, the control libraries Plotvane and
Ranconn with their headers, and a simulated bus for trying it without
hardware.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Ostrani")
set(CPACK_GENERATOR "DEB")
# Installed binaries without their debugging information.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_PACKAGE_NAME "ostrani")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTRANI_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries (Plotvane, Ranconn) need no other package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${CMAKE_BINARY_DIR}/src/plotvane;${CMAKE_BINARY_DIR}/src/ranconn")
# Qt's own translations give the standard dialogs and the shortcut names
# ("Strg+O") in the chosen language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")

include(CPack)
