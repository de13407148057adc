# Installation layout and the Debian package.
include(GNUInstallDirs)

install(TARGETS tarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/tarvelo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TARVELO maintainers")
set(CPACK_PACKAGE_CONTACT "TARVELO maintainers <maintainers@tarvelo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "HF radio path maximum usable frequency predictor")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console program that estimates the maximum usable frequency\n\
of an HF radio path for each UTC hour of one day, from the path's end points,\n\
the date and the sunspot number or 10.7 cm solar flux. It shows the range,\n\
bearing and an hourly table with a bar chart, and can print a copy.")
# A Debian package lives under /usr, whatever prefix a plain install uses.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The build keeps debug information; the installed program does not need it.
set(CPACK_STRIP_FILES ON)

# Read the real library dependencies off the binary where the Debian tools are
# there to do it; elsewhere name the ncurses runtime the program links against.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6 | libncurses6, libtinfo6")
endif()

include(CPack)
