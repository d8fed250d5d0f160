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

  # The licence and the notices lie beside the programs; the installer's
  # licence page shows the project's licence and says where the notices are.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/THIRD-PARTY-NOTICES.txt DESTINATION .)
  # A short guide beside the programs, for the zip above all.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/README.txt DESTINATION .)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(WRITE ${CMAKE_BINARY_DIR}/nsis/licence.txt
       "${licence}\nThe components that Tessaline uses and ships (Qt, hidapi, the MinGW-w64 runtime, "
       "CLI11, nlohmann-json, libxlsxwriter, zlib) are listed with their licences in "
       "THIRD-PARTY-NOTICES.txt, installed beside the programs.\n")
  set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/nsis/licence.txt)
  # Signed programs in both packages (scripts/sign-windows; it signs only
  # when given a certificate).
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SignWindowsPrograms.cmake)
  set(TESSALINE_SIGN_TOOL ${PROJECT_SOURCE_DIR}/scripts/sign-windows)
  set(CPACK_TESSALINE_SIGN_TOOL ${TESSALINE_SIGN_TOOL})

  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_PACKAGE_FILE_NAME "tessaline-${PROJECT_VERSION}-win64")
  set(CPACK_PACKAGE_EXECUTABLES "tessaline;Tessaline")
  set(CPACK_NSIS_DISPLAY_NAME "Tessaline ${PROJECT_VERSION}")
  set(CPACK_NSIS_PACKAGE_NAME "Tessaline")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "tessaline.exe")
  set(CPACK_NSIS_MUI_ICON "${TESSALINE_ICON}")
  set(CPACK_NSIS_MUI_UNIICON "${TESSALINE_ICON}")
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
      "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall|SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
      # One vendor key, the program's own (KESTRAVON: its organisation name);
      # the uninstaller takes only the installer's values out of it, never
      # the user's settings below it.
      "  DeleteRegKey SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n|  DeleteRegValue SHCTX \"Software\\KESTRAVON\\Tessaline\" \"\"\n  DeleteRegValue SHCTX \"Software\\KESTRAVON\\Tessaline\" \"Start Menu Folder\"\n"
      "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@|Software\\KESTRAVON\\Tessaline"
      # Nothing is touched while Tessaline runs (resources/windows/installer.nsh.in).
      "Function .onInit\n|Function .onInit\n  Call TessalineRefuseWhileRunning\n"
      "Function un.onInit\n|Function un.onInit\n  Call un.TessalineRefuseWhileRunning\n"
      # Settings > Apps uninstalls; the Start menu holds only the program.
      "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\" \"$INSTDIR\\@CPACK_NSIS_UNINSTALL_NAME@.exe\"\n|"
      # Flags that Windows reads as numbers.
      "  Push \"NoRepair\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n|  WriteRegDWORD SHCTX \"\${TESSALINE_UNINSTALL_KEY}\" \"NoRepair\" 1\n"
      "  Push \"NoModify\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n|  WriteRegDWORD SHCTX \"\${TESSALINE_UNINSTALL_KEY}\" \"NoModify\" 1\n"
      # A page of optional parts: the desktop shortcut (installer.nsh.in).
      "  @CPACK_NSIS_PAGE_COMPONENTS@\n|  !define MUI_COMPONENTSPAGE_NODESC\n  !insertmacro MUI_PAGE_COMPONENTS\n")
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
  # One uninstaller entry whatever the version, so that a newer installer
  # finds the older one.
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tessaline")
  set(CPACK_NSIS_HELP_LINK "https://kestravon.invalid/tessaline/support")
  set(CPACK_NSIS_URL_INFO_ABOUT "https://kestravon.invalid/tessaline")
  set(CPACK_NSIS_CONTACT "support@kestravon.invalid")
  set(CPACK_NSIS_MUI_FINISHPAGE_RUN "tessaline.exe")
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/installer.nsh.in ${CMAKE_BINARY_DIR}/nsis/installer.nsh @ONLY)
  # A 64-bit installer for 64-bit programs; it also runs where no 32-bit
  # subsystem is present (a 64-bit-only wine).
  # (NSIS's single quotes: CPack does not pass double quotes through.)
  set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include '${CMAKE_BINARY_DIR}/nsis/installer.nsh'")
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call TessalineInstalled")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Call un.TessalineRemoveFromPath\nCall un.TessalineRemoveDesktopShortcut\nCall un.TessalineForgetProfiles")
  # CPack's own PATH choice writes a PATH it could not read whole; the finish
  # page offers the user's PATH instead (installer.nsh.in).
  set(CPACK_NSIS_MODIFY_PATH OFF)
else()
  configure_file(${PROJECT_SOURCE_DIR}/resources/com.kestravon.tessaline.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/debian/com.kestravon.tessaline.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/debian/com.kestravon.tessaline.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # A Debian package documents itself: copyright, the notices of what the
  # programs are built from, the (compressed) changelog and man pages.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/THIRD-PARTY-NOTICES.txt
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline RENAME THIRD-PARTY-NOTICES)
  configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
  set(compressed)
  foreach(file ${CMAKE_BINARY_DIR}/debian/changelog
               ${PROJECT_SOURCE_DIR}/resources/man/tessaline.1 ${PROJECT_SOURCE_DIR}/resources/man/tessaline-cli.1)
    get_filename_component(name ${file} NAME)
    # -n: no name or time in the header, so that the package is reproducible.
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/${name}.gz
      COMMAND gzip -9n -c ${file} > ${CMAKE_BINARY_DIR}/debian/${name}.gz
      DEPENDS ${file})
    list(APPEND compressed ${CMAKE_BINARY_DIR}/debian/${name}.gz)
  endforeach()
  add_custom_target(tessaline-debian-docs ALL DEPENDS ${compressed})
  install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline)
  install(FILES ${CMAKE_BINARY_DIR}/debian/tessaline.1.gz ${CMAKE_BINARY_DIR}/debian/tessaline-cli.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Shell completions for tessaline-cli, where each shell's Debian package looks.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/completions/tessaline-cli.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tessaline-cli)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/completions/_tessaline-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/completions/tessaline-cli.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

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
