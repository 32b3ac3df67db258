# Configures the project of this folder with Ninja on a small tree, then checks that a build
# with nothing changed is a no-op (also in a dry run) and that a file added to the tree is
# gathered at the next build.
#   cmake -DKELVORA_SOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder>
#         -DNINJA=<ninja program> -P tests/cmake/globs/check.cmake

set(_tree "${WORK_DIR}/tree")
set(_build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${_tree}/a.txt" "")
file(WRITE "${_tree}/sub/b.txt" "")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${_out}")
  endif()
  set(_out "${_out}" PARENT_SCOPE)
endfunction()

function(expect_found expected)
  file(READ "${_build}/found.txt" _found)
  if(NOT _found STREQUAL "${expected}")
    message(FATAL_ERROR "gathered \"${_found}\", expected \"${expected}\"")
  endif()
endfunction()

function(expect_no_work)
  foreach(_args "-n" "")
    run("${NINJA}" -C "${_build}" ${_args})
    if(NOT _out MATCHES "no work to do" OR _out MATCHES "Re-running CMake|Re-checking")
      message(FATAL_ERROR "ninja ${_args} with nothing changed:\n${_out}")
    endif()
  endforeach()
endfunction()

run("${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${_build}" -G Ninja "-DCMAKE_MAKE_PROGRAM=${NINJA}"
    "-DKELVORA_SOURCE_DIR=${KELVORA_SOURCE_DIR}" "-DKELVORA_GLOB_TREE=${_tree}")
expect_found("a.txt;sub/b.txt")
run("${NINJA}" -C "${_build}")
expect_no_work()

file(WRITE "${_tree}/sub/c.txt" "")
run("${NINJA}" -C "${_build}")
if(NOT _out MATCHES "Re-running CMake")
  message(FATAL_ERROR "a file added to the tree did not configure again:\n${_out}")
endif()
expect_found("a.txt;sub/b.txt;sub/c.txt")
expect_no_work()
