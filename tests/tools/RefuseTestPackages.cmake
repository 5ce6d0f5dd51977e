# SPDX-License-Identifier: GPL-3.0-or-later
# Included at the project's start by the configure check without the tests
# (CMAKE_PROJECT_TOP_LEVEL_INCLUDES): every find_package() call passes through this provider,
# which stops the configuration at the first one for a package only the tests need and hands
# every other one on to CMake's own search. A macro, so that the search's results land in the
# caller's scope.
macro(trivo_refuse_test_packages method package)
  if("${package}" MATCHES "^(GTest|GMock|benchmark|Python|Python3|PythonInterp)$")
    message(FATAL_ERROR "find_package(${package}) ran although BUILD_TESTING is off")
  endif()
  find_package(${package} ${ARGN} BYPASS_PROVIDER)
endmacro()
cmake_language(SET_DEPENDENCY_PROVIDER trivo_refuse_test_packages SUPPORTED_METHODS FIND_PACKAGE)
