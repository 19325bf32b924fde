# Runs when installing, so that the desktop entry names the program and the
# demo folder where this install puts them: under the package's /usr, or
# under the PREFIX given to make install.
set(program "${CMAKE_INSTALL_PREFIX}/${TIRLITTI_BINDIR}/tirlitti")
set(demo "${CMAKE_INSTALL_PREFIX}/${TIRLITTI_DATADIR}/tirlitti/demo")

# A program path with a space or another reserved character goes in quotes,
# inside which \ " ` and $ are escaped.
if(NOT program MATCHES "^[-+./0-9A-Z_a-z]+$")
  foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" program "${program}")
  endforeach()
  set(program "\"${program}\"")
endif()
# Then, as in every string of an entry, a backslash is written twice.
string(REPLACE "\\" "\\\\" TIRLITTI_EXEC "${program}")
string(REPLACE "\\" "\\\\" TIRLITTI_DEMO_FOLDER "${demo}")
configure_file("${TIRLITTI_ENTRY_TEMPLATE}" "${TIRLITTI_ENTRY}" @ONLY)
