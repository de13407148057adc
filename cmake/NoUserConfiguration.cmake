# SPDX-License-Identifier: GPL-3.0-or-later
# The program reads the user's configuration file. Every test sees none, so
# that a developer's own file cannot change what the tests check. ctest runs
# this script in each test folder's test file, before it starts any test, and
# the tests inherit its environment; so it covers every test, the folder's
# later ones and those of new folders included, wherever ctest is started.
set(no_user_configuration ${PROJECT_BINARY_DIR}/no-user-configuration.cmake)
file(WRITE ${no_user_configuration}
  "set(ENV{TARVELO_CONFIG} \"\")\n"
  "set(ENV{XDG_CONFIG_HOME} \"${PROJECT_BINARY_DIR}/tests/no-configuration\")\n")

function(tarvelo_without_user_configuration_in folder)
  set_property(DIRECTORY ${folder} APPEND PROPERTY TEST_INCLUDE_FILES ${no_user_configuration})
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tarvelo_without_user_configuration_in(${subfolder})
  endforeach()
endfunction()

tarvelo_without_user_configuration_in(${PROJECT_SOURCE_DIR})
