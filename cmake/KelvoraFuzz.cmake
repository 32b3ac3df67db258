# Fuzzing of the GEDCOM line reader and parser.
#
# Always: the GEDCOM tests (test_core_gedcom) link fuzz/gedcom_line_reader_fuzz.cpp and replay
# every file of fuzz/corpus/gedcom through its entry function KLibGedcomFuzzOneInput.
#
# With -DKELVORA_FUZZ=ON (clang with libFuzzer; configure the whole build with clang, e.g.
# CC=clang-14 CXX=clang++-14): the libFuzzer executable gedcom_line_reader_fuzz, the core
# instrumented for coverage. Run it by hand:
#   build/<dir>/gedcom_line_reader_fuzz -max_len=4096 build/<dir>/gedcom-corpus fuzz/corpus/gedcom
# (new inputs go to the first folder; copy those worth keeping into fuzz/corpus/gedcom).

option(KELVORA_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(KELVORA_FUZZ_DIR "${CMAKE_CURRENT_SOURCE_DIR}/fuzz")

if(TARGET test_core_gedcom)
  target_sources(test_core_gedcom PRIVATE "${KELVORA_FUZZ_DIR}/gedcom_line_reader_fuzz.cpp")
  target_compile_definitions(test_core_gedcom PRIVATE
    KELVORA_FUZZ_CORPUS_DIR="${KELVORA_FUZZ_DIR}/corpus/gedcom")
endif()

if(KELVORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KELVORA_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  foreach(_lib kelvora_core kelvora_platform)
    get_target_property(_type ${_lib} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      target_compile_options(${_lib} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  add_executable(gedcom_line_reader_fuzz "${KELVORA_FUZZ_DIR}/gedcom_line_reader_fuzz.cpp")
  set_target_properties(gedcom_line_reader_fuzz PROPERTIES UNITY_BUILD OFF)
  target_compile_definitions(gedcom_line_reader_fuzz PRIVATE KELVORA_LIBFUZZER)
  target_compile_options(gedcom_line_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(gedcom_line_reader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(gedcom_line_reader_fuzz PRIVATE kelvora_core)
endif()
