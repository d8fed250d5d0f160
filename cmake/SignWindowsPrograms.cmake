# Run by CPack after it has installed the files into its staging folder and
# before it packs them: signs the programs there, after they were stripped,
# so that the installer and the zip carry signed programs.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
if(programs)
  execute_process(COMMAND "${CPACK_TESSALINE_SIGN_TOOL}" ${programs} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "signing ${programs} failed")
  endif()
endif()
