# What a Windows program on Qt needs beyond its code.
#
#   slivra_windows_qt_runtime(<target>)
# With a static Qt, imports the plug-ins the program needs, which a static Qt cannot load at run
# time: the Windows platform, and the offscreen one of the command line and the tests; the
# Windows styles; the JPEG, GIF and ICO image formats (without them the background picture and
# the logo vanish without a word). And puts Qt's Chinese texts (qtbase_zh_CN.qm, from the host's
# Qt translations) beside the program, where it loads them from.
#
#   slivra_windows_resources(<target> NAME <file name> DESCRIPTION <text>)
# The program's icon and version information as resources (slivra.rc.in).
enable_language(RC)
set(SLIVRA_WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)

find_file(SLIVRA_QT_CHINESE_TRANSLATION qtbase_zh_CN.qm
    PATHS /usr/share/qt6/translations ${QT6_INSTALL_PREFIX}/translations
    NO_CMAKE_FIND_ROOT_PATH)

function(slivra_windows_qt_runtime target)
    get_target_property(qt_type Qt6::Core TYPE)
    if(qt_type STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target}
            INCLUDE Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin
                    Qt6::QWindowsVistaStylePlugin Qt6::QJpegPlugin Qt6::QGifPlugin
                    Qt6::QICOPlugin)
    endif()
    if(SLIVRA_QT_CHINESE_TRANSLATION)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SLIVRA_QT_CHINESE_TRANSLATION}
                    $<TARGET_FILE_DIR:${target}>)
    endif()
endfunction()

function(slivra_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 PROGRAM "" "NAME;DESCRIPTION" "")
    set(SLIVRA_WINDOWS_NAME ${PROGRAM_NAME})
    set(SLIVRA_WINDOWS_DESCRIPTION ${PROGRAM_DESCRIPTION})
    set(SLIVRA_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/assets/slivra.ico)
    set(SLIVRA_WINDOWS_COMPANY "the Slivra developers")
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright \\(c\\) ")
    string(REGEX REPLACE "^Copyright \\(c\\) " "" SLIVRA_WINDOWS_COPYRIGHT "${copyright}")
    set(resources ${CMAKE_CURRENT_BINARY_DIR}/${PROGRAM_NAME}.rc)
    configure_file(${SLIVRA_WINDOWS_DIR}/slivra.rc.in ${resources} @ONLY)
    target_sources(${target} PRIVATE ${resources})
endfunction()
