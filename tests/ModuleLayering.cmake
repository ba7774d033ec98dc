# Fails when a module includes a header of a module above it, or of the tests. The modules,
# from the bottom: calc (standard library only, so no Qt header either); plan (stock planning:
# the standard library and its solver), diagram and tablefile on calc; app on all of them.
# Within calc the layers are, from the bottom, number < table < search < report < calc's own
# root (CalcClick): a file includes only from its own layer and those below it. A header is
# named from the repository root, "calc/table/SpecTable.h"; a path that climbs out of its
# folder ("../") is refused too, since it would slip past.
#   cmake -DSLIVRA_SOURCE_DIR=<repository> -P ModuleLayering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SLIVRA_SOURCE_DIR)
    message(FATAL_ERROR "SLIVRA_SOURCE_DIR is not set")
endif()

set(allowed_calc calc)
set(allowed_plan calc plan)
set(allowed_diagram calc diagram)
set(allowed_tablefile calc tablefile)
set(allowed_app calc plan diagram tablefile app)
set(top_folders app assets bench calc diagram docs plan scripts tablefile tests)
set(calc_layers number table search report)
list(JOIN calc_layers " < " calc_order)

set(violations "")
foreach(module IN ITEMS calc plan diagram tablefile app)
    file(GLOB_RECURSE files RELATIVE ${SLIVRA_SOURCE_DIR}
         ${SLIVRA_SOURCE_DIR}/${module}/*.h ${SLIVRA_SOURCE_DIR}/${module}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${SLIVRA_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
                continue()
            endif()
            set(header ${CMAKE_MATCH_1})
            set(reason "")
            if(header MATCHES "\\.\\./")
                set(reason "climbs out of its folder")
            elseif(module STREQUAL "calc" AND header MATCHES "^calc/")
                # The layer of the including file: its folder under calc/, or the root above
                # every layer; the layer of the header likewise.
                set(fileLayer 4)
                if(file MATCHES "^calc/([^/]+)/")
                    list(FIND calc_layers ${CMAKE_MATCH_1} fileLayer)
                endif()
                set(headerLayer 4)
                if(header MATCHES "^calc/([^/]+)/")
                    list(FIND calc_layers ${CMAKE_MATCH_1} headerLayer)
                endif()
                if(fileLayer LESS 0 OR headerLayer LESS 0)
                    set(reason "calc/ holds only the layers ${calc_order} and its root")
                elseif(headerLayer GREATER fileLayer)
                    set(reason "calc/ layers include only from their own layer and those below (${calc_order} < root)")
                endif()
            elseif(header MATCHES "^([^/]+)/")
                set(folder ${CMAKE_MATCH_1})
                if(folder IN_LIST top_folders AND NOT folder IN_LIST allowed_${module})
                    list(JOIN allowed_${module} ", " allowed)
                    set(reason "${module}/ may include only from ${allowed}")
                endif()
            elseif((module STREQUAL "calc" OR module STREQUAL "plan") AND line MATCHES "<Q")
                set(reason "${module}/ uses no Qt")
            endif()
            if(reason)
                string(APPEND violations "  ${file}: #include ${header}: ${reason}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes against the module layering:\n${violations}")
endif()
message(STATUS "Module layering: every include keeps to its module and those below it")
