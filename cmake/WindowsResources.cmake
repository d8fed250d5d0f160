# The Windows programs' resources: the icon (drawn from the same picture as
# the Linux icon), the application manifest and the version information.

find_program(TESSALINE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TESSALINE_MAGICK_CONVERT convert REQUIRED)
set(TESSALINE_ICON ${CMAKE_BINARY_DIR}/windows/tessaline.ico)
set(TESSALINE_MANIFEST ${CMAKE_BINARY_DIR}/windows/tessaline.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/tessaline.manifest.in ${TESSALINE_MANIFEST} @ONLY)
set(icon_commands)
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_BINARY_DIR}/windows/icon-${size}.png)
  list(APPEND icon_commands COMMAND ${TESSALINE_RSVG_CONVERT} -w ${size} -h ${size}
       ${PROJECT_SOURCE_DIR}/resources/tessaline.svg -o ${png})
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${TESSALINE_ICON}
  ${icon_commands}
  COMMAND ${TESSALINE_MAGICK_CONVERT} ${icon_pngs} ${TESSALINE_ICON}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/tessaline.svg)
add_custom_target(tessaline-icon DEPENDS ${TESSALINE_ICON})

# Gives `target` the icon, the manifest and a version resource that names
# it with `description`.
function(tessaline_windows_resources target description)
  set(TESSALINE_RC_DESCRIPTION "${description}")
  get_target_property(TESSALINE_RC_NAME ${target} OUTPUT_NAME)
  if(NOT TESSALINE_RC_NAME)
    set(TESSALINE_RC_NAME ${target})
  endif()
  set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TESSALINE_ICON};${TESSALINE_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} tessaline-icon)
endfunction()
