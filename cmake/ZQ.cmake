# Shared build settings and helpers for every target of the toolchain.

find_program(ZQ_CCACHE ccache)
if(ZQ_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${ZQ_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZQ_CCACHE})
endif()

if(MSVC)
  message(FATAL_ERROR "the toolchain is built with GCC or Clang (native) and mingw-w64 (Windows)")
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -finput-charset=UTF-8 -fexec-charset=UTF-8)

if(WIN32)
  # Every program and DLL runs with nothing beside it.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  add_link_options(-static -static-libgcc -static-libstdc++)
  include(${CMAKE_CURRENT_LIST_DIR}/延迟加载.cmake)
endif()

if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The sanitizer trees link dozens of large test programs: lld does it in a fraction of the time.
  find_program(ZQ_LLD ld.lld)
  if(ZQ_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

if(ZQ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # With clang the sanitizer tree also serves the libFuzzer targets (tests/fuzz): the code they
    # reach carries the fuzzers' coverage instrumentation, so no second tree is built for them.
    # Test code and tools drop it again (tests/CMakeLists.txt): nothing fuzzes them.
    set(ZQ_FUZZ_TARGETS ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
if(ZQ_FUZZ)
  # Coverage for the libraries under test; the fuzz programs themselves link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZQ_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Unity builds: every target compiles its sources in batches of a few files (a target is one
# folder, so the batches are per folder and new folders join without more settings). Headers and
# the inline code of the standard library and of GoogleTest are then compiled once per batch instead
# of once per file, which more than halves the cold build. File-local names (anonymous namespaces,
# static functions) must therefore be unique within a folder; a file that cannot share a batch is
# excluded with the source property SKIP_UNITY_BUILD_INCLUSION. Files with their own compile options
# build alone anyway.
option(ZQ_UNITY "Compile each folder's sources in batches (unity build)" ON)
set(ZQ_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
if(ZQ_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ZQ_UNITY_BATCH})
  # A batch parses its headers once anyway; loading a precompiled header per batch then costs
  # more than it saves, and making one costs more than a small folder's whole build.
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes its sources, so GCC takes test fixtures in anonymous namespaces for types
    # declared in a header.
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# Standard headers every translation unit uses, compiled once per target.
set(ZQ_PCH_HEADERS <string> <string_view> <vector> <memory> <unordered_map> <map> <functional> <algorithm> <cstdint> <cstdio> <stdexcept> <utility>)

# Sources of a folder; files named *_win32.cpp build only for Windows, *_posix.cpp only elsewhere.
function(zq_glob_sources out dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(kept)
  foreach(f IN LISTS found)
    if(WIN32 AND f MATCHES "_posix\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND f MATCHES "_win32\\.cpp$")
      continue()
    endif()
    list(APPEND kept ${f})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# A static library from every source of the calling folder.
function(zq_folder_library name)
  zq_glob_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${ZQ_PCH_HEADERS})
endfunction()

# A console program; the name of the file it builds may be Chinese.
function(zq_program name output_name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME "${output_name}")
endfunction()
