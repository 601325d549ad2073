# Installs the build into a fresh staging folder below the prefix /usr, as a
# package build does, stripped:
#   cmake -DBUILD_DIR=<build> -DSTAGE_DIR=<folder> -P Stage.cmake
file(REMOVE_RECURSE "${STAGE_DIR}")
set(ENV{DESTDIR} "${STAGE_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr --strip
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
