# Builds the Debian package of the build into a fresh folder with cpack:
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DDEB_DIR=<folder> -P Package.cmake
# Without the Debian package tools nothing is built, and the package tests say
# that they were skipped.
file(REMOVE_RECURSE "${DEB_DIR}")
find_program(dpkg_deb dpkg-deb)
find_program(dpkg_shlibdeps dpkg-shlibdeps)
if(NOT dpkg_deb OR NOT dpkg_shlibdeps)
  message(STATUS "dpkg-deb or dpkg-shlibdeps missing (package dpkg-dev): no package built")
  return()
endif()
# gzip instead of xz: quicker, and the tests look at contents only.
execute_process(
    COMMAND "${CPACK}" -G DEB -B "${DEB_DIR}" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip
    WORKING_DIRECTORY "${BUILD_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
