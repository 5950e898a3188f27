# Run by CPack once it has made the packages, to finish them as dpkg and Debian want:
# - the maintainer scripts that only run ldconfig go: the package's "ldconfig" trigger
#   (its control archive's triggers file) has dpkg run it once, after all packages;
# - each package's Installed-Size is written as dpkg counts it (a file or a link by its
#   own size in whole KiB, rounded up, anything else 1 KiB), where CPack counts a link at
#   the size of the file it names.
# The package is rebuilt with dpkg-deb; without dpkg-deb it stays as CPack made it.

find_program(VONK_DPKG_DEB dpkg-deb)
if(NOT VONK_DPKG_DEB)
  message(STATUS "dpkg-deb not found: the packages stay as CPack made them")
  return()
endif()

function(vonk_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${err}")
  endif()
endfunction()

# A maintainer script of CPack's that does nothing but run ldconfig.
function(vonk_drop_ldconfig_script script)
  if(NOT EXISTS ${script})
    return()
  endif()
  file(READ ${script} text)
  string(REGEX REPLACE "#![^\n]*\n|set -e\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n|\tldconfig\n|fi\n|\n" ""
         rest "${text}")
  if(rest STREQUAL "" AND text MATCHES "ldconfig")
    file(REMOVE ${script})
  endif()
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  vonk_run(${VONK_DPKG_DEB} --raw-extract ${deb} ${tree})
  if(EXISTS ${tree}/DEBIAN/triggers)
    vonk_drop_ldconfig_script(${tree}/DEBIAN/postinst)
    vonk_drop_ldconfig_script(${tree}/DEBIAN/postrm)
  endif()

  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^${tree}/DEBIAN(/|$)")
      continue()
    endif()
    if(IS_SYMLINK ${entry})
      file(READ_SYMLINK ${entry} target)
      string(LENGTH "${target}" size)
    elseif(IS_DIRECTORY ${entry})
      set(size 1)
    else()
      file(SIZE ${entry} size)
    endif()
    math(EXPR kib "${kib} + (${size} + 1023) / 1024")
  endforeach()
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  vonk_run(${VONK_DPKG_DEB} --root-owner-group --build ${tree} ${deb})
  file(REMOVE_RECURSE ${tree})
endforeach()
