# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

if(KELVORA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

add_compile_options(-Wall -Wextra)

if(KELVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Gathers the sources of one folder tree; new files are picked up at the next build.
# The folders of the tree are inputs of the configuration: adding, removing or renaming a
# file changes its folder, and the next build configures again. (A CONFIGURE_DEPENDS glob
# would be checked by a step that ninja runs at every build; in a dry run ninja cannot see
# that the check changed nothing, so `ninja -n` would always announce a new configuration.)
function(kelvora_glob_sources out_var)
  file(GLOB_RECURSE _found ${ARGN})
  foreach(_pattern ${ARGN})
    get_filename_component(_root "${_pattern}" DIRECTORY)
    # Only folders that exist: a missing input would make every build configure again.
    if(IS_DIRECTORY "${_root}")
      file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${_root}/*")
      set(_folders "${_root}")
      foreach(_entry ${_entries})
        if(IS_DIRECTORY "${_entry}")
          list(APPEND _folders "${_entry}")
        endif()
      endforeach()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_folders})
    endif()
  endforeach()
  set(${out_var} ${_found} PARENT_SCOPE)
endfunction()
