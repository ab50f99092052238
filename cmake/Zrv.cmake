# zrv_library(NAME DIR [DEPS ...]): a static library (position independent)
# from every .cpp in DIR; include root is the repository root.
function(zrv_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# zrv_test_folder(LABEL [NAME exe] [DEPS ...]): one GoogleTest program from
# every .cpp of the current folder, each test labelled LABEL. The files named
# *ThreadsTest.cpp (tests of many threads at once; their suites are named
# *Threads*) make a second program, test_<name>_threads, with the folder's
# support files (named *Support.cpp) beside them. The target
# concurrency_tests builds every such program (the thread-sanitized build
# runs them, selecting the tests by "Threads" in their names).
function(zrv_test_folder label)
  cmake_parse_arguments(A "" "NAME" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe test_${label})
  if(A_NAME)
    set(exe test_${A_NAME})
  endif()
  set(threads ${srcs})
  list(FILTER threads INCLUDE REGEX "ThreadsTest\\.cpp$")
  if(threads)
    list(FILTER srcs EXCLUDE REGEX "ThreadsTest\\.cpp$")
    set(support ${srcs})
    list(FILTER support INCLUDE REGEX "Support\\.cpp$")
    zrv_test_program(${exe}_threads "${label}" "${threads};${support}" ${A_DEPS})
    if(NOT TARGET concurrency_tests)
      add_custom_target(concurrency_tests)
    endif()
    add_dependencies(concurrency_tests ${exe}_threads)
  endif()
  zrv_test_program(${exe} "${label}" "${srcs}" ${A_DEPS})
endfunction()

# zrv_test_program(EXE LABELS SOURCES DEPS...): a GoogleTest program whose
# tests carry LABELS.
function(zrv_test_program exe labels srcs)
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE
    ZRV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZRV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS "${labels}"
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
