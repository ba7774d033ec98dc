# Fails unless each Windows program, run under the emulator, writes for each worked example the
# same bytes and exit status as the host's program: the report, and the report as JSON.
#   cmake -DHOST_PROGRAM=<slivra> "-DPROGRAMS=<slivra.exe;slivra-cli.exe>"
#         "-DEMULATOR=<env ... wine64>" -DDATA_DIR=<tests/data> -DSCRATCH=<folder> -P SameOutputAsHost.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS HOST_PROGRAM PROGRAMS EMULATOR DATA_DIR SCRATCH)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(GLOB tables ${DATA_DIR}/*.tbl)
if(NOT tables)
    message(FATAL_ERROR "no worked examples in ${DATA_DIR}")
endif()
file(MAKE_DIRECTORY ${SCRATCH})
set(failures "")
foreach(table IN LISTS tables)
    get_filename_component(name ${table} NAME_WE)
    foreach(options IN ITEMS "--report" "--report;--json")
        string(REPLACE ";" "" tag "${options}")
        execute_process(COMMAND ${HOST_PROGRAM} ${options} ${table}
            OUTPUT_FILE ${SCRATCH}/${name}${tag}.host RESULT_VARIABLE host_status)
        foreach(program IN LISTS PROGRAMS)
            get_filename_component(program_name ${program} NAME_WE)
            set(out ${SCRATCH}/${name}${tag}.${program_name})
            execute_process(COMMAND ${EMULATOR} ${program} ${options} ${table}
                OUTPUT_FILE ${out} RESULT_VARIABLE status)
            execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                ${SCRATCH}/${name}${tag}.host ${out} RESULT_VARIABLE differs)
            if(differs OR NOT status STREQUAL host_status)
                string(APPEND failures "  ${program_name} ${options} ${name}.tbl: "
                       "exit status ${status} (host ${host_status}), output ${out}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "Output differs from the host program's:\n${failures}")
endif()
list(LENGTH tables count)
message(STATUS "The Windows programs' output equals the host program's for ${count} worked examples")
