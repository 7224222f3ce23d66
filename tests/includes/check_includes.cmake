# The include rule: a file includes only its own folder and the folders of what its target links,
# and targets link downwards only:
#   modules (masterdata, installation, orders ...) → frame → formats → platform/ui → platform/db
#   → platform/core; setup/ links platform/ only; apps, tests and benchmarks link what they use.
# Usage: cmake -DSOURCE_ROOT=... -DRULES=... -P check_includes.cmake
# RULES holds a line per target: "target|folder|linked folders|sources", lists separated by ",".

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_ROOT OR NOT RULES)
  message(FATAL_ERROR "SOURCE_ROOT and RULES must be given")
endif()

function(layer_rank folder out)
  set(ranks "platform/core=0" "platform/db=1" "platform/ui=2" "formats=3" "frame=4")
  foreach(entry IN LISTS ranks)
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 rank)
    if(folder STREQUAL name)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(folder MATCHES "^(tests|bench|apps)(/|$)")
    set(${out} -1 PARENT_SCOPE)   # above every layer; links what it uses
  else()
    set(${out} 5 PARENT_SCOPE)    # a module
  endif()
endfunction()

set(faults "")
set(folders "")
file(STRINGS ${RULES} lines)
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 4)
    continue()
  endif()
  list(GET fields 0 target)
  list(GET fields 1 folder)
  list(GET fields 2 linked)
  list(GET fields 3 sources)
  string(REPLACE "," ";" linked "${linked}")
  string(REPLACE "," ";" sources "${sources}")
  list(APPEND folders ${folder})

  # Links point down.
  layer_rank(${folder} rank)
  foreach(below IN LISTS linked)
    layer_rank(${below} belowRank)
    if(folder MATCHES "^setup(/|$)")
      if(NOT below MATCHES "^platform/")
        string(APPEND faults "${target} (${folder}) links ${below}: setup/ uses platform/ only\n")
      endif()
    elseif(rank GREATER_EQUAL 0 AND (belowRank LESS 0 OR belowRank GREATER rank OR (belowRank EQUAL rank AND rank LESS 5)))
      string(APPEND faults "${target} (${folder}) links ${below}, which is not below it\n")
    endif()
  endforeach()

  set(allowed ${folder} ${linked})
  foreach(source IN LISTS sources)
    set(allowed_${source} ${allowed})
  endforeach()
  # Headers the target does not list still belong to its folder.
  list(APPEND folderAllowed_${folder} ${allowed})
endforeach()
list(REMOVE_DUPLICATES folders)

foreach(folder IN LISTS folders)
  file(GLOB files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${folder}/*.h ${SOURCE_ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    if(DEFINED allowed_${file})
      set(allowed ${allowed_${file}})
    else()
      set(allowed ${folderAllowed_${folder}})
    endif()
    file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"/]+\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)/[^\"/]+\".*" "\\1" included "${include}")
      list(FIND folders ${included} known)
      list(FIND allowed ${included} found)
      if(known GREATER_EQUAL 0 AND found LESS 0)
        string(APPEND faults "${file} includes ${included}/, which its target does not link\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Include rule broken:\n${faults}")
endif()
message(STATUS "Every include points to a folder its target links.")
