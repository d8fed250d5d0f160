# Packages made with CPack (scripts/package drives it): on Windows an NSIS
# installer and a portable zip with every DLL the programs load, on Linux a
# Debian package.

set(CPACK_PACKAGE_NAME "tessaline")
set(CPACK_PACKAGE_VENDOR "Kestravon LLC")
set(CPACK_PACKAGE_CONTACT "Kestravon LLC <support@kestravon.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator for a USB pilot-carrier generator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tessaline")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # Everything beside the programs, as a Windows program expects. The DLLs
  # are those the programs and the Qt plugins load, found by reading their
  # imports; the system's own DLLs (wine's, when cross-built) stay out.
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  find_package(hidapi REQUIRED)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
          RUNTIME_DEPENDENCY_SET tessaline-runtime LIBRARY DESTINATION platforms)
  # Qt 6.7 renamed the native Windows style.
  if(TARGET Qt6::QModernWindowsStylePlugin)
    set(style_plugin Qt6::QModernWindowsStylePlugin)
  else()
    set(style_plugin Qt6::QWindowsVistaStylePlugin)
  endif()
  install(IMPORTED_RUNTIME_ARTIFACTS ${style_plugin}
          RUNTIME_DEPENDENCY_SET tessaline-runtime LIBRARY DESTINATION styles)
  # CMake looks the imports of a PE file up by their lower-case names, which
  # a case-sensitive build machine does not find for Qt's mixed-case DLLs:
  # the DLL folders are offered again as lower-case links.
  set(runtime_directories)
  set(lower_case_directory ${CMAKE_BINARY_DIR}/runtime-dlls)
  foreach(target Qt6::Core hidapi::winapi)
    get_target_property(location ${target} LOCATION)
    get_filename_component(directory ${location} DIRECTORY)
    list(APPEND runtime_directories ${directory})
    file(GLOB dlls ${directory}/*.dll)
    foreach(dll ${dlls})
      get_filename_component(name ${dll} NAME)
      string(TOLOWER ${name} name)
      file(CREATE_LINK ${dll} ${lower_case_directory}/${name} COPY_ON_ERROR)
    endforeach()
  endforeach()
  list(APPEND runtime_directories ${lower_case_directory})
  # The compiler's own runtime (libstdc++, libgcc, winpthread) lies beside
  # its libraries.
  foreach(library libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(directory ${path} DIRECTORY)
    list(APPEND runtime_directories ${directory})
  endforeach()
  set(TESSALINE_SYSTEM_DLL_DIRECTORY "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows" CACHE PATH
      "Windows system DLLs, to tell them from the DLLs that ship with the programs")
  # A cross build gives CMake no way to tell the programs' format: they are
  # PE files, read with the cross binutils' objdump.
  install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")")
  install(RUNTIME_DEPENDENCY_SET tessaline-runtime
          DESTINATION .
          DIRECTORIES ${runtime_directories} ${TESSALINE_SYSTEM_DLL_DIRECTORY}
          PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
          POST_EXCLUDE_REGEXES "^${TESSALINE_SYSTEM_DLL_DIRECTORY}/" "[Ss]ystem32")
  # The compiler's runtime carries its debug information.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${dlls})
    endif()")

  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_PACKAGE_FILE_NAME "tessaline-${PROJECT_VERSION}-win64")
  set(CPACK_PACKAGE_EXECUTABLES "tessaline;Tessaline")
  set(CPACK_NSIS_DISPLAY_NAME "Tessaline ${PROJECT_VERSION}")
  set(CPACK_NSIS_PACKAGE_NAME "Tessaline")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "tessaline.exe")
  set(CPACK_NSIS_MUI_ICON "${CMAKE_BINARY_DIR}/src/app/tessaline.ico")
  set(CPACK_NSIS_MUI_UNIICON "${CMAKE_BINARY_DIR}/src/app/tessaline.ico")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
  # For the current user, without administrator rights: into the user's own
  # programs folder, with the Start-menu entry and the uninstaller's
  # registration the user's own too. CMake's stock installer script asks for
  # administrator rights and switches an administrator to all users; it is
  # taken with those choices turned to the current user.
  set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
  set(stock_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
  file(READ ${stock_template} template)
  foreach(change
      "RequestExecutionLevel admin|RequestExecutionLevel user"
      "SetShellVarContext all|SetShellVarContext current"
      "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@|@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@"
      "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall|SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
    string(REPLACE "|" ";" change "${change}")
    list(GET change 0 from)
    list(GET change 1 to)
    string(FIND "${template}" "${from}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${stock_template} has no '${from}': the per-user installer needs a new look")
    endif()
    string(REPLACE "${from}" "${to}" template "${template}")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${template}")
  set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
  # A 64-bit installer for 64-bit programs; it also runs where no 32-bit
  # subsystem is present (a 64-bit-only wine).
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_MODIFY_PATH OFF)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/com.kestravon.Tessaline.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # A Debian package documents itself: copyright and (compressed) changelog.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline)
  configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
  add_custom_target(tessaline-debian-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline)

  set(CPACK_GENERATOR "DEB")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessaline configures a USB-attached pilot-carrier generator for cable-TV
networks: two pairs of pilot carriers, their channels, offsets and levels.
The window tessaline writes every change at once and reads it back;
tessaline-cli does the same from a terminal. A udev rule gives the user
seated at the machine access to the generator.")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
      ${PROJECT_SOURCE_DIR}/resources/debian/postinst ${PROJECT_SOURCE_DIR}/resources/debian/postrm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
