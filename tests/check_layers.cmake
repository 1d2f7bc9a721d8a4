# Checks every include in src/ against the layers its folder may use; run as `cmake -DSRC=... -P`.
cmake_minimum_required(VERSION 3.22)

# Each layer (a folder of src/; scene/ holds two, the kit scene/widgets and the office
# scene/office) and the layers it may include besides itself. SDL stands for the SDL headers,
# which only the engine includes. The office and the front end stand side by side on the kit:
# neither includes the other.
set(uses_platform)
set(uses_model)
set(uses_text platform)
set(uses_services model platform)
set(uses_engine platform SDL)
set(uses_core model text services platform)
set(uses_scene/widgets core model text services engine platform)
set(uses_scene/office scene/widgets core model text services engine platform)
set(uses_frontend scene/widgets core model text services engine platform)
set(uses_app frontend scene/office scene/widgets core model text services engine platform)
set(layers platform model text services engine core scene/widgets scene/office frontend app)

# Headers only the files named may include, whatever their layer: the way past the manager's
# operations serves the tests (outside src/) and the script runner's `set`, never a scene.
set(only_core/manager_access.h app/script_runner.cpp)
set(restricted core/manager_access.h)

# The office's features (the folders under scene/office/) stand side by side: none includes
# another's folder, and of the office's own files each sees only what they share (the context a
# feature is handed instead of the controller, the builders' common parts, the project logos),
# never the controller or the registry of features.
set(office_shared scene/office/office_context.h scene/office/office_build.h
    scene/office/project_logos.h)
string(JOIN ", " office_shared_names ${office_shared})

if(NOT SRC)
  message(FATAL_ERROR "usage: cmake -DSRC=<src folder> -P check_layers.cmake")
endif()

# The layer of a path relative to src/: its first folder, or its first two under scene/.
function(layer_of path out)
  string(REGEX MATCH "^scene/[^/]+/" scene_layer "${path}")
  if(scene_layer)
    string(REGEX REPLACE "/$" "" layer "${scene_layer}")
  else()
    string(REGEX MATCH "^[^/]+" layer "${path}")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# The office's feature of a path relative to src/, or nothing for the office's own files.
function(feature_of path out)
  if(path MATCHES "^scene/office/([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
foreach(file ${files})
  layer_of(${file} from)
  feature_of(${file} feature)
  if(NOT from IN_LIST layers)
    list(APPEND faults "src/${file}: folder '${from}' is not a layer")
    continue()
  endif()
  # One list element a line: the characters a CMake list treats specially go first.
  file(READ ${SRC}/${file} content)
  string(REGEX REPLACE "[][;\\]" "_" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "/")
        list(APPEND faults "src/${file}:${number}: \"${header}\" is not written relative to src/")
        continue()
      endif()
      layer_of(${header} to)
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(SDL[^>]*)>")
      set(header ${CMAKE_MATCH_1})
      set(to SDL)
    else()
      continue()
    endif()
    if(NOT to STREQUAL from AND NOT to IN_LIST uses_${from})
      list(APPEND faults "src/${file}:${number}: ${from} may not include ${to} (${header})")
    elseif(header IN_LIST restricted AND NOT file IN_LIST only_${header})
      list(APPEND faults "src/${file}:${number}: only ${only_${header}} may include ${header}")
    elseif(feature AND to STREQUAL "scene/office")
      feature_of(${header} included)
      if(included AND NOT included STREQUAL feature)
        list(APPEND faults
             "src/${file}:${number}: feature ${feature} may not include feature ${included} (${header})")
      elseif(NOT included AND NOT header IN_LIST office_shared)
        list(APPEND faults
             "src/${file}:${number}: feature ${feature} may not include ${header}, only ${office_shared_names}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  foreach(fault IN LISTS faults)
    message(NOTICE ${fault})
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "the layers are broken in ${count} places")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layers")
