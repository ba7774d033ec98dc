# Fails unless the translation file is what lupdate makes of the sources now, with every text
# translated: a text added to app/ through tr() or QCoreApplication::translate and not yet in
# the file, one whose translation is missing, and one the sources no longer have all fail it.
#   cmake -DLUPDATE=... -DOPTIONS="..." -DSOURCES=app -DTS_FILE=slivra_en.ts -DSCRATCH=folder
#         -P TranslationCurrent.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
get_filename_component(name ${TS_FILE} NAME)
set(fresh ${SCRATCH}/${name})
configure_file(${TS_FILE} ${fresh} COPYONLY)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${LUPDATE} ${options} ${SOURCES} -ts ${fresh}
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${err}")
endif()
file(READ ${TS_FILE} committed)
file(READ ${fresh} current)
set(hint "run `cmake --build build --target update_translations` and translate the new texts")
if(NOT committed STREQUAL current)
    execute_process(COMMAND diff -u ${TS_FILE} ${fresh} OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${TS_FILE} is not what lupdate makes of the sources; ${hint}:\n"
                        "${difference}")
endif()
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\">[^<]*"
       unfinished "${committed}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation>[ \n]*</translation>" empty
       "${committed}")
if(unfinished OR empty)
    message(FATAL_ERROR "texts without an English translation in ${TS_FILE}; ${hint}:\n"
                        "${unfinished}${empty}")
endif()
