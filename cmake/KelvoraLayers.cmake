# The layers of the core library. Each area of core/ is one folder and one static library;
# an area may include and link only the areas below it. The declared dependencies are direct
# ones; what an area may reach is their closure.
#
#   sqlite → session → dates → database → model → queries → upgrade → genealogy → gedcom
#   → lists → history
#
# kelvora_check_layers(<core folder>) reads every header and source of every area and stops
# the configuration at the first #include "<area>/..." that reaches an area not below.

cmake_policy(SET CMP0057 NEW)

set(KELVORA_CORE_AREAS sqlite session dates database model queries upgrade genealogy gedcom lists history)
set(KELVORA_AREA_DEPS_sqlite "")
set(KELVORA_AREA_DEPS_session sqlite)
set(KELVORA_AREA_DEPS_dates session)
set(KELVORA_AREA_DEPS_database dates)
set(KELVORA_AREA_DEPS_model database)
set(KELVORA_AREA_DEPS_queries model)
set(KELVORA_AREA_DEPS_upgrade queries)
set(KELVORA_AREA_DEPS_genealogy queries)
set(KELVORA_AREA_DEPS_gedcom upgrade genealogy)
set(KELVORA_AREA_DEPS_lists gedcom)
set(KELVORA_AREA_DEPS_history lists)

# The areas an area may reach: itself and the closure of its declared dependencies.
function(kelvora_area_reach area out_var)
  set(_reach ${area})
  set(_todo ${KELVORA_AREA_DEPS_${area}})
  while(_todo)
    list(POP_FRONT _todo _next)
    if(NOT _next IN_LIST _reach)
      list(APPEND _reach ${_next})
      list(APPEND _todo ${KELVORA_AREA_DEPS_${_next}})
    endif()
  endwhile()
  set(${out_var} ${_reach} PARENT_SCOPE)
endfunction()

# Stops with a message naming the file, its line and the two areas at each include of an
# area that is not below the including one (all are listed, then the configuration stops).
function(kelvora_check_layers core_dir)
  set(_faults "")
  foreach(_area ${KELVORA_CORE_AREAS})
    if(NOT IS_DIRECTORY "${core_dir}/${_area}")
      continue()
    endif()
    kelvora_area_reach(${_area} _reach)
    file(GLOB_RECURSE _files "${core_dir}/${_area}/*.h" "${core_dir}/${_area}/*.cpp")
    foreach(_file ${_files})
      file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(_line ${_includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" _target "${_line}")
        if(_target IN_LIST KELVORA_CORE_AREAS AND NOT _target IN_LIST _reach)
          file(RELATIVE_PATH _shown "${core_dir}" "${_file}")
          string(APPEND _faults "\n  ${_shown}: ${_area} may not include ${_target} (${_line})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_faults)
    message(FATAL_ERROR "Includes against the layers of the core:${_faults}")
  endif()
endfunction()

# Script mode: cmake -DKELVORA_LAYERS_CORE=<core folder> -P cmake/KelvoraLayers.cmake
if(CMAKE_SCRIPT_MODE_FILE AND KELVORA_LAYERS_CORE)
  kelvora_check_layers("${KELVORA_LAYERS_CORE}")
  message(STATUS "Layers of ${KELVORA_LAYERS_CORE}: no include against them")
endif()
