# Fails when a source file of a module or of a test program is missing from its CMakeLists.txt:
# the targets list their sources by name, and a file left out would silently not be built (a
# test file left out would silently not run).
#   cmake -DSLIVRA_SOURCE_DIR=<repository> -P SourceLists.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SLIVRA_SOURCE_DIR)
    message(FATAL_ERROR "SLIVRA_SOURCE_DIR is not set")
endif()

set(missing "")
foreach(folder IN ITEMS calc diagram tablefile app bench tests)
    file(READ ${SLIVRA_SOURCE_DIR}/${folder}/CMakeLists.txt listing)
    file(GLOB_RECURSE sources RELATIVE ${SLIVRA_SOURCE_DIR}/${folder}
         ${SLIVRA_SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        string(REGEX REPLACE "([][+.*^$()|?\\\\])" "\\\\\\1" pattern "${source}")
        if(NOT listing MATCHES "(^|[ \t\n(])${pattern}([ \t\n)]|$)")
            string(APPEND missing "  ${folder}/${source}\n")
        endif()
    endforeach()
endforeach()

if(missing)
    message(FATAL_ERROR "Sources not listed in their folder's CMakeLists.txt:\n${missing}")
endif()
message(STATUS "Source lists: every source file is listed in its folder's CMakeLists.txt")
