# System DLLs that a program needs only for windows, drawing, sound, dialogs or the network are
# loaded when one of their functions is first called, not when the program starts: a console run
# that draws nothing starts without them (about forty DLLs fewer, each with its start-up work).
# Each name below becomes an imported library of delay-load stubs made from the toolchain's import
# library, so `target_link_libraries(X user32)` links the stubs wherever it is written. The stubs
# load the DLL by name as the system loader would; a missing system DLL then fails at its first
# call instead of at start-up.
set(ZQ_DELAY_LOADED_DLLS ws2_32 winhttp winmm ole32 oleaut32 d2d1 dwrite msimg32 gdiplus user32 gdi32 comdlg32 winspool)

find_program(ZQ_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
find_program(ZQ_MINGW_NM NAMES x86_64-w64-mingw32-nm REQUIRED)
set(zq_delay_dir ${CMAKE_BINARY_DIR}/延迟加载)
file(MAKE_DIRECTORY ${zq_delay_dir})
foreach(name IN LISTS ZQ_DELAY_LOADED_DLLS)
  find_library(zq_import_${name} NAMES lib${name}.a REQUIRED NO_CACHE)
  set(stubs ${zq_delay_dir}/lib${name}_delay.a)
  if(NOT EXISTS ${stubs})
    execute_process(COMMAND ${ZQ_DLLTOOL} --identify ${zq_import_${name}}
                    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # The functions the import library names (its code symbols; data is never delay-loaded).
    execute_process(COMMAND ${ZQ_MINGW_NM} -P --defined-only ${zq_import_${name}}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" lines "${symbols}")
    list(FILTER lines INCLUDE REGEX "^[A-Za-z_][A-Za-z0-9_@]* T ")
    list(FILTER lines EXCLUDE REGEX "^__")
    list(TRANSFORM lines REPLACE " T .*$" "")
    set(code ${lines})
    list(REMOVE_DUPLICATES code)
    list(JOIN code "\n" exports)
    file(WRITE ${zq_delay_dir}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${ZQ_DLLTOOL} --input-def ${zq_delay_dir}/${name}.def --output-delaylib ${stubs}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${stubs})
endforeach()
