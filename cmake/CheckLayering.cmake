cmake_minimum_required(VERSION 3.25)
# cmake -DZRV_SOURCE_DIR=<repository> -P CheckLayering.cmake: fails, listing
# them, when a folder includes one above it (see Layering.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Layering.cmake)
if(NOT ZRV_SOURCE_DIR)
  message(FATAL_ERROR "ZRV_SOURCE_DIR is not set")
endif()
zrv_check_layering("${ZRV_SOURCE_DIR}" violations)
if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "${count} include(s) against the folder direction:\n  ${text}\n"
                      "Each folder's README says what it may include.")
endif()
