# SPDX-License-Identifier: GPL-3.0-or-later
# Installation layout and the Debian package.
include(GNUInstallDirs)

# The manual page, the changelog and the README (to which the manual sends
# the reader) are installed compressed, as Debian's policy asks: gzip -9
# without a name or time stamp, so a rebuild is identical.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(tarvelo_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
set(TARVELO_MAN_PAGE ${PROJECT_BINARY_DIR}/tarvelo.1.gz)
set(TARVELO_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
set(TARVELO_README ${PROJECT_BINARY_DIR}/README.md.gz)
tarvelo_compressed(${PROJECT_SOURCE_DIR}/doc/tarvelo.1 ${TARVELO_MAN_PAGE})
tarvelo_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${TARVELO_CHANGELOG})
tarvelo_compressed(${PROJECT_SOURCE_DIR}/README.md ${TARVELO_README})
add_custom_target(tarvelo_compressed_docs ALL DEPENDS ${TARVELO_MAN_PAGE} ${TARVELO_CHANGELOG} ${TARVELO_README})

# What is installed, and so all that `make deb` and `make install` build.
# Installing builds nothing itself, so that packaging a tree that has the
# program does not first build every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(tarvelo_installed)
add_dependencies(tarvelo_installed tarvelo tarvelo_compressed_docs)

install(TARGETS tarvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program also loses the compilers' version notes, as Debian's own
# stripping does: nothing reads them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarvelo\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${TARVELO_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${TARVELO_CHANGELOG} ${TARVELO_README}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Some files go to one folder in the system's own /usr (the package, or an
# install with --prefix /usr) and to another, or nowhere, under any other
# prefix. The prefix is only known when installing, so the choice is made then.
function(tarvelo_install_by_prefix source name usr_folder other_folder)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(folder \"${usr_folder}\")
    else()
      set(folder \"${other_folder}\")
    endif()
    if(folder)
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${folder}\" TYPE FILE
           FILES \"${source}\" RENAME ${name})
    endif()")
endfunction()

# The shell completions, where each shell looks for those of installed
# programs: bash-completion and fish under share (found by way of
# XDG_DATA_DIRS), zsh in Debian's folder for packages under /usr and in
# site-functions under any other prefix.
set(completions ${PROJECT_SOURCE_DIR}/completions)
install(FILES ${completions}/tarvelo.bash RENAME tarvelo
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
install(FILES ${completions}/tarvelo.fish DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d)
tarvelo_install_by_prefix(${completions}/_tarvelo _tarvelo
                          ${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions
                          ${CMAKE_INSTALL_DATAROOTDIR}/zsh/site-functions)

# What lintian is to accept in the package; it means nothing elsewhere.
tarvelo_install_by_prefix(${PROJECT_SOURCE_DIR}/packaging/lintian-overrides tarvelo
                          ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides "")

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
bearing and an hourly table with a bar chart, and can print a copy.\n\
Commands give the same answer from the command line as text, CSV or JSON,\n\
sweep it over the amateur bands, many destinations, a month or a year, map it\n\
over the whole world, draw it as a PNG, SVG, PDF or animated GIF picture, and\n\
serve it all as a web page on this machine.")
# A Debian package lives under /usr, whatever prefix a plain install uses.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The build keeps debug information; the installed program does not need it.
set(CPACK_STRIP_FILES ON)

# Read the real library dependencies off the binary where the Debian tools are
# there to do it; elsewhere name the packages of the libraries it links
# (libncurses.so.6, libtinfo.so.6, libcairo.so.2, libgif.so.7, libz.so.1, libtomlplusplus.so.3,
# libcpp-httplib.so.0.11, libutf8proc.so.2, libical.so.3, libgdal.so.32 and the C and C++ runtimes).
# A package test compares this list with what dpkg-shlibdeps finds.
set(TARVELO_FALLBACK_DEPENDS
    "libc6, libcairo2, libcpp-httplib0.11, libgcc-s1, libgdal32, libgif7, libical3, libncurses6, libstdc++6, libtinfo6, libtomlplusplus3, libutf8proc2, zlib1g")
# The pictures' lettering is drawn in DejaVu Sans; without it fontconfig
# takes whatever font it has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TARVELO_FALLBACK_DEPENDS}")
endif()

include(CPack)
