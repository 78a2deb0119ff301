# Shared build rules: every subsystem folder is one static library whose sources are globbed,
# every tests/<folder> is one QtTest program.

function(korvi_warnings target)
  # GCC 12 warns about members left out of designated initialisers, which is their point.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                             QT_NO_URL_CAST_FROM_STRING QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# One precompiled header for every library: it holds Qt Core only, which each library compiles with
# the same flags, so building it once per library only cost time and a 130 MB file each.
function(korvi_pch)
  set(host_src ${CMAKE_BINARY_DIR}/korvi_pch.cpp)
  # Written once: a fresh time stamp on every configure would rebuild the header for nothing.
  if(NOT EXISTS ${host_src})
    file(WRITE ${host_src} "")
  endif()
  set_source_files_properties(${host_src} PROPERTIES SKIP_AUTOGEN ON)
  add_library(korvi_pch OBJECT ${host_src})
  target_link_libraries(korvi_pch PRIVATE Qt6::Core)
  korvi_warnings(korvi_pch)
  target_precompile_headers(korvi_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
endfunction()
korvi_pch()

# A file added after the first configure is not moc'ed while automoc's stamp looks current, so a
# changed list of sources (which re-runs the configure through the glob) lets automoc look again.
# An unchanged list keeps the stamp: a rescan relinks everything above the target.
function(korvi_automoc_bei_neuen target sources)
  set(liste ${CMAKE_CURRENT_BINARY_DIR}/${target}_quellen.txt)
  string(REPLACE ";" "\n" neu "${sources}")
  set(alt "")
  if(EXISTS ${liste})
    file(READ ${liste} alt)
  endif()
  if(NOT alt STREQUAL neu)
    file(WRITE ${liste} "${neu}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# korvi_library(<target> [EINZELN] [SUBDIRS dir...] LIBS lib...)
# A library compiles its sources in unity files of eight: most of a source's time went into parsing the
# same Qt headers again. A file-local name must then be unique within its library; EINZELN keeps a
# library whose files repeat such names (the records' column enums) one file at a time.
function(korvi_library target)
  cmake_parse_arguments(K "EINZELN" "" "SUBDIRS;LIBS;EXCLUDE" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub ${K_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  foreach(ex ${K_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${target} STATIC ${sources})
  korvi_automoc_bei_neuen(${target} "${sources}")
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${K_LIBS})
  korvi_warnings(${target})
  target_precompile_headers(${target} REUSE_FROM korvi_pch)
  if(NOT K_EINZELN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# In the checked build every report ends the test at once, with its stack.
set(korvi_testumgebung QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
if(KORVI_GEPRUEFT)
  list(APPEND korvi_testumgebung
      "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/common/lsan.supp")
endif()

# Every test program and what it runs, without the application, the benchmarks and the picture programs:
# what the checked build builds.
add_custom_target(korvi_testprogramme)

# korvi_tests(LIBS lib...): one program per test folder holding every tst_*.cpp there, and one CTest
# test per file, which runs the program with the file's name (tests/common/TestLauf.h): a process per
# test class as before, but one link per folder.
function(korvi_tests)
  cmake_parse_arguments(K "" "" "LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  set(target tests_${folder})
  add_executable(${target} ${tests})
  add_dependencies(korvi_testprogramme ${target})
  korvi_automoc_bei_neuen(${target} "${tests}")
  target_link_libraries(${target} PRIVATE korvi_testlauf korvi_testhilfe ${K_LIBS} Qt6::Test)
  korvi_warnings(${target})
  target_compile_definitions(${target} PRIVATE KORVI_TESTDATEN="${CMAKE_CURRENT_SOURCE_DIR}")
  # The tests drive the optimised libraries; their own code only calls and compares, and unoptimised
  # it compiles in a good part less time.
  target_compile_options(${target} PRIVATE -O0)
  # Test files compile eight to a unity file, as the libraries do: each used to parse the same Qt and
  # widget headers anew. Their file-local names are unique within a folder. GCC warns of a class that uses
  # a file-local type when the class is not in the main file, which in a unity file none is.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # No precompiled header: with a handful of unity files per folder, building one (Qt's test macros name
  # the folder, so it could not be shared) cost more than the parsing it saved.
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    add_test(NAME ${folder}/${name} COMMAND ${target} ${name} ${KORVI_TEST_ARGUMENTE})
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "${korvi_testumgebung}"
      TIMEOUT 600)
  endforeach()
endfunction()

# korvi_bench(<name> LIBS lib...): a benchmark program that prints its figures.
function(korvi_bench name)
  cmake_parse_arguments(K "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE korvi_testhilfe ${K_LIBS})
  korvi_warnings(${name})
endfunction()
