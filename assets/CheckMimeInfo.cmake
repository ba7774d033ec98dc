# Builds a MIME database from the program's shared-mime-info file in a scratch folder, as the
# desktop does once the file is installed, and checks that it maps *.tbl to the table type.
#   cmake -DMIME_FILE=slivra.mime.xml -DSCRATCH=folder -DXMLLINT=... -DUPDATE_MIME_DATABASE=...
#         -P CheckMimeInfo.cmake
execute_process(COMMAND ${XMLLINT} --noout ${MIME_FILE} RESULT_VARIABLE wellFormed)
if(NOT wellFormed EQUAL 0)
    message(FATAL_ERROR "${MIME_FILE} is not well-formed XML")
endif()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/packages)
configure_file(${MIME_FILE} ${SCRATCH}/packages/slivra.xml COPYONLY)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} -V ${SCRATCH}
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT built EQUAL 0 OR err MATCHES "[Ww]arning|[Ee]rror|[Ii]nvalid")
    message(FATAL_ERROR "update-mime-database refused ${MIME_FILE}:\n${out}\n${err}")
endif()
file(READ ${SCRATCH}/globs2 globs)
if(NOT globs MATCHES "application/x-slivra-table:\\*\\.tbl")
    message(FATAL_ERROR "the database does not map *.tbl to application/x-slivra-table:\n${globs}")
endif()
file(READ ${SCRATCH}/types types)
if(NOT types MATCHES "application/x-slivra-table")
    message(FATAL_ERROR "the database lacks application/x-slivra-table")
endif()
