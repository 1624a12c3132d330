# Included by cpack (CPACK_PROJECT_CONFIG_FILE, written by the top CMakeLists.txt) before it makes
# a package. For the Debian package: the Depends field from dpkg-shlibdeps, run on the program and
# its modules as built (the installed copies differ only in being stripped), followed by the
# packages the program opens itself (PELKO_DEBIAN_RUNTIME_DEPENDS), each package named once.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(_work "${CPACK_PACKAGE_DIRECTORY}")
if(_work STREQUAL "")
  set(_work "${CMAKE_CURRENT_BINARY_DIR}")
endif()
string(APPEND _work "/_pelko_shlibdeps")
# dpkg-shlibdeps reads debian/control of the folder it runs in; an empty one does.
file(MAKE_DIRECTORY "${_work}/debian")
file(WRITE "${_work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps -O ${PELKO_PACKAGED_BINARIES}
  WORKING_DIRECTORY "${_work}"
  OUTPUT_VARIABLE _shlibdeps ERROR_VARIABLE _shlibdeps_errors RESULT_VARIABLE _shlibdeps_status)
file(REMOVE_RECURSE "${_work}")
if(NOT _shlibdeps_status EQUAL 0 OR NOT _shlibdeps MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies (${_shlibdeps_status}): ${_shlibdeps_errors}")
endif()
string(REPLACE "," ";" _depends "${CMAKE_MATCH_1}")
string(REPLACE "," ";" _runtime "${PELKO_DEBIAN_RUNTIME_DEPENDS}")
list(APPEND _depends ${_runtime})

set(_names)
set(_field)
foreach(_entry IN LISTS _depends)
  string(STRIP "${_entry}" _entry)
  # The package's name: up to its version or architecture qualifier.
  string(REGEX MATCH "^[^ (:]+" _name "${_entry}")
  if(_name STREQUAL "" OR _name IN_LIST _names)
    continue()
  endif()
  list(APPEND _names "${_name}")
  list(APPEND _field "${_entry}")
endforeach()
list(JOIN _field ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
