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

# Includes are written from the source root ("frame/globals.h"). Each target sees only its own
# folder and, through what it links, its dependencies' folders: its include root holds one link to
# its own folder, so a file that includes a folder its target does not link fails to compile.
function(tradomo_include_root target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
  set_property(GLOBAL APPEND PROPERTY TRADOMO_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY TRADOMO_FOLDER ${folder})
endfunction()

# tradomo_library(name SOURCES ... DEPENDS ...): one static library per folder.
function(tradomo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tradomo_include_root(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  tradomo_compile_options(${name})
endfunction()

# tradomo_program(name SOURCES ... DEPENDS ...): a program holds only its main.cpp.
function(tradomo_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tradomo_include_root(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  tradomo_compile_options(${name})
endfunction()

# tradomo_test(name SOURCES ... DEPENDS ... LABELS ...): one GoogleTest executable per library,
# each test case registered with CTest. Window tests link testsupport_ui, which brings its own main.
function(tradomo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tradomo_include_root(${name} PRIVATE)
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
  tradomo_include_root(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  tradomo_compile_options(${name})
endfunction()

# Writes what the include-rule test checks: per target its folder, the folders of everything it
# links (directly or through others) and its sources. Call once, after every folder is added.
function(_tradomo_linked_folders target out)
  set(folders)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(TARGET ${link})
      get_target_property(folder ${link} TRADOMO_FOLDER)
      if(folder)
        list(APPEND folders ${folder})
        _tradomo_linked_folders(${link} below)
        list(APPEND folders ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(tradomo_write_include_rules file)
  get_property(targets GLOBAL PROPERTY TRADOMO_TARGETS)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(folder ${target} TRADOMO_FOLDER)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    _tradomo_linked_folders(${target} linked)
    set(files)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE path)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
      list(APPEND files ${path})
    endforeach()
    list(JOIN linked "," linked)
    list(JOIN files "," files)
    string(APPEND text "${target}|${folder}|${linked}|${files}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
