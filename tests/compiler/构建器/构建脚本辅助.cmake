# Shared by the zq_dump build scripts.

# The path as the Windows programs see it under the emulator, or as it stands natively.
function(zq_program_path out path)
  if(EMU)
    string(REPLACE "/" "\\" path "Z:${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# run_build(CODE PATTERN...): zq_dump build of ${dir} with the child template ${child_template},
# which must exit with CODE and print a match for every pattern; leaves its output in ${out}.
function(run_build expect_code)
  execute_process(COMMAND ${EMU} ${DUMP} build "${dir}" --child "${child_template}" --jobs ${jobs}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc STREQUAL "${expect_code}")
    message(FATAL_ERROR "exit code ${rc}, expected ${expect_code}; output:\n${out}")
  endif()
  foreach(pattern IN LISTS ARGN)
    if(NOT out MATCHES "${pattern}")
      message(FATAL_ERROR "no match for '${pattern}' in:\n${out}")
    endif()
  endforeach()
  set(out "${out}" PARENT_SCOPE)
endfunction()
