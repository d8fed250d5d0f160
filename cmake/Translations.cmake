# The window's translations: Qt Linguist sources (.ts) in resources/translations,
# compiled by the build machine's lrelease (a cross build too: the .qm files
# are data) and carried inside the program. Qt's own translations for the same
# languages come from the system on Linux and travel beside the program on
# Windows.
set(TESSALINE_LANGUAGES de es pt_BR ru zh_CN)

# Found here, at the top, because the translations' resource object links into
# every program and test that uses the window, in whichever folder.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
set(TESSALINE_TRANSLATIONS_DIR ${PROJECT_SOURCE_DIR}/resources/translations)

find_program(TESSALINE_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin REQUIRED)
find_program(TESSALINE_LUPDATE NAMES lupdate lupdate-qt6 HINTS /usr/lib/qt6/bin)

# Compiles every language's .ts and adds the .qm files to `target`'s resources
# under :/i18n.
function(tessaline_translations target)
  set(qm_files)
  foreach(language IN LISTS TESSALINE_LANGUAGES)
    set(ts ${TESSALINE_TRANSLATIONS_DIR}/tessaline_${language}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/tessaline_${language}.qm)
    add_custom_command(OUTPUT ${qm} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
                       COMMAND ${TESSALINE_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
                       DEPENDS ${ts} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} tessaline_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
                   FILES ${qm_files})
endfunction()

# How lupdate finds the texts: the window's tr() and translate() calls, and the
# texts the core, device and service layers mark for the operator.
set(TESSALINE_LUPDATE_ARGUMENTS -silent -no-obsolete -locations none -I ${PROJECT_SOURCE_DIR}/src
    -tr-function-alias QT_TRANSLATE_NOOP+=OPERATOR_TEXT
    ${PROJECT_SOURCE_DIR}/src/core ${PROJECT_SOURCE_DIR}/src/device ${PROJECT_SOURCE_DIR}/src/service
    ${PROJECT_SOURCE_DIR}/src/ui
    ${PROJECT_SOURCE_DIR}/src/app)

# `cmake --build build --target tessaline-lupdate` brings every .ts up to date
# with the sources: new texts arrive unfinished, texts gone are dropped.
if(TESSALINE_LUPDATE)
  set(ts_files)
  foreach(language IN LISTS TESSALINE_LANGUAGES)
    list(APPEND ts_files ${TESSALINE_TRANSLATIONS_DIR}/tessaline_${language}.ts)
  endforeach()
  add_custom_target(tessaline-lupdate COMMAND ${TESSALINE_LUPDATE} ${TESSALINE_LUPDATE_ARGUMENTS} -ts ${ts_files}
                    VERBATIM)
endif()

# Qt's own translations travel with the Windows program.
if(WIN32)
  set(qt_translations)
  foreach(language IN LISTS TESSALINE_LANGUAGES)
    set(qm ${QT_HOST_PATH}/share/qt6/translations/qtbase_${language}.qm)
    if(NOT EXISTS ${qm})
      message(FATAL_ERROR "${qm} is missing: scripts/setup --windows installs qt6-translations-l10n")
    endif()
    list(APPEND qt_translations ${qm})
  endforeach()
  install(FILES ${qt_translations} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)
endif()
