# One helper per kind of target, so that every folder's CMakeLists.txt lists only what is its own.

function(tradomo_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TRADOMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TRADOMO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# tradomo_library(name SOURCES ... DEPENDS ...): one static library per folder.
function(tradomo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  tradomo_compile_options(${name})
endfunction()

# tradomo_program(name SOURCES ... DEPENDS ...): a program holds only its main.cpp.
function(tradomo_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tradomo_compile_options(${name})
endfunction()

# tradomo_test(name SOURCES ... DEPENDS ... LABELS ...): one GoogleTest executable per library,
# each test case registered with CTest. Window tests link testsupport_ui, which brings its own main.
function(tradomo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  tradomo_compile_options(${name})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # Discovery flattens a list here, so only one variable goes through CTest; the window tests'
    # main sets the rest itself.
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tradomo_benchmark(name SOURCES ... DEPENDS ...)
function(tradomo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  tradomo_compile_options(${name})
endfunction()
