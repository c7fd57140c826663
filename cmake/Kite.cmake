# kite_library(name dirs [deps...]): a static library of every .cpp under the given folders.
# The folders are globbed so that adding a component needs no edit here.
function(kite_library name dirs)
  set(srcs "")
  foreach(d IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  # A module may have no sources yet; keep it linkable.
  list(APPEND srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  if(NOT name STREQUAL "engine_sdl")
    list(FILTER srcs EXCLUDE REGEX "/engine/backend/sdl/")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# kite_tests(name dir [deps...]): one GoogleTest executable for the .cpp files under a test folder.
function(kite_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
