# Fails when a source file of a module or of a test program is missing from its CMakeLists.txt:
# the targets list their sources by name, and a file left out would silently not be built (a
# test file left out would silently not run).
#   cmake -DSLIVRA_SOURCE_DIR=<repository> -P SourceLists.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SLIVRA_SOURCE_DIR)
    message(FATAL_ERROR "SLIVRA_SOURCE_DIR is not set")
endif()

set(missing "")
foreach(folder IN ITEMS calc plan diagram tablefile app bench tests)
    if(NOT EXISTS ${SLIVRA_SOURCE_DIR}/${folder}/CMakeLists.txt)
        continue()
    endif()
    file(READ ${SLIVRA_SOURCE_DIR}/${folder}/CMakeLists.txt listing)
    file(GLOB_RECURSE sources RELATIVE ${SLIVRA_SOURCE_DIR}/${folder}
         ${SLIVRA_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        string(REGEX REPLACE "([][+.*^$()|?\\\\])" "\\\\\\1" pattern "${source}")
        # A subfolder with a CMakeLists.txt of its own (tests/fuzz) may list its files there,
        # by their names in it.
        get_filename_component(subfolder "${source}" DIRECTORY)
        get_filename_component(name "${source}" NAME)
        set(local "")
        if(subfolder AND EXISTS ${SLIVRA_SOURCE_DIR}/${folder}/${subfolder}/CMakeLists.txt)
            file(READ ${SLIVRA_SOURCE_DIR}/${folder}/${subfolder}/CMakeLists.txt local)
        endif()
        string(REGEX REPLACE "([][+.*^$()|?\\\\])" "\\\\\\1" namePattern "${name}")
        if(NOT listing MATCHES "(^|[ \t\n(])${pattern}([ \t\n)]|$)" AND
           NOT local MATCHES "(^|[ \t\n(])${namePattern}([ \t\n)]|$)")
            string(APPEND missing "  ${folder}/${source}\n")
        endif()
    endforeach()
endforeach()

if(missing)
    message(FATAL_ERROR "Sources not listed in their folder's CMakeLists.txt:\n${missing}")
endif()
message(STATUS "Source lists: every source file is listed in its folder's CMakeLists.txt")
