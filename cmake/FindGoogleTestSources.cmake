# Finds GoogleTest's source tree and builds it as part of the project, for a
# cross build, which cannot link the machine's own GoogleTest libraries.
# Debian's package googletest installs the tree in /usr/src/googletest;
# GoogleTestSources_ROOT (or the environment's GOOGLETEST_SOURCE_DIR) names
# another. Gives the targets of the installed package: GTest::gtest,
# GTest::gtest_main, GTest::gmock, GTest::gmock_main.
#
#   GOOGLETEST_SOURCE_DIR   the tree found (cached)
#   GoogleTestSources_FOUND

find_path(GOOGLETEST_SOURCE_DIR
          NAMES googletest/include/gtest/gtest.h
          HINTS ENV GOOGLETEST_SOURCE_DIR
          PATHS /usr/src/googletest
          DOC "GoogleTest's source tree (with googletest/ and googlemock/)"
          # A toolchain's find root holds the target's libraries, not sources.
          NO_CMAKE_FIND_ROOT_PATH)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GoogleTestSources REQUIRED_VARS GOOGLETEST_SOURCE_DIR)

if(GoogleTestSources_FOUND AND NOT TARGET GTest::gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
