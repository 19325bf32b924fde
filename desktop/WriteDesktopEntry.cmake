# SPDX-License-Identifier: GPL-3.0-or-later
# Runs when installing, so that the desktop entry names the program and the
# demo folder where this install puts them: under the package's /usr, or
# under the PREFIX given to make install. No variable here is named like an
# install component ("program", "demo"): the install script's tests of the
# component would read such a variable's value in place of the name.
set(exec_path "${CMAKE_INSTALL_PREFIX}/${TIRLITTI_BINDIR}/tirlitti")
set(demo_path "${CMAKE_INSTALL_PREFIX}/${TIRLITTI_DATADIR}/tirlitti/demo")

# A program path with a space or another reserved character goes in quotes,
# inside which \ " ` and $ are escaped.
if(NOT exec_path MATCHES "^[-+./0-9A-Z_a-z]+$")
  foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec_path "${exec_path}")
  endforeach()
  set(exec_path "\"${exec_path}\"")
endif()
# Then, as in every string of an entry, a backslash is written twice.
string(REPLACE "\\" "\\\\" TIRLITTI_EXEC "${exec_path}")
string(REPLACE "\\" "\\\\" TIRLITTI_DEMO_FOLDER "${demo_path}")

# Installs into different places (make install, make package, the tests) may
# run at once: each writes its entry in a folder of its own.
string(MD5 install_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(name "${TIRLITTI_ENTRY_TEMPLATE}" NAME_WLE)
set(entry "${TIRLITTI_ENTRY_FOLDER}/${install_key}/${name}")
configure_file("${TIRLITTI_ENTRY_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TIRLITTI_DATADIR}/applications"
  TYPE FILE FILES "${entry}")
