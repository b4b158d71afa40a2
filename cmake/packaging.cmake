# The Debian package: "cpack -G DEB" in a build folder. It holds what
# "cmake --install" installs, under the prefix the build was configured with
# (configure with -DCMAKE_INSTALL_PREFIX=/usr for a package of the system).
set(CPACK_PACKAGE_NAME ortolan)
set(CPACK_PACKAGE_VENDOR "Ortolan")
set(CPACK_PACKAGE_CONTACT "Ortolan developers <ortolan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "size and density of closed animal populations from capture-recapture data")
set(CPACK_PACKAGE_DESCRIPTION
    "Ortolan estimates the size and density of closed animal populations from live-trapping
(capture-recapture) data. The batch engine ortolan reads a deck of control cards and writes
one paginated listing: summaries of the capture data, model selection over eight capture
models, tests of closure and of uniform density, population estimates with standard errors
and confidence intervals, density from nested grids, and Monte Carlo simulations. The
terminal front end 2ortolan builds decks through menus and runs the engine.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the programs link (the C++ runtime, ncurses) become the
# package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "less")
include(CPack)
