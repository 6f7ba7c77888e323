# Runs cpack on a build's configuration and checks that it made the expected package.
# cmake -DCPACK=cpack -DCONFIG=.../CPackConfig.cmake -DOUT=folder -DPACKAGE=expected-file
#       -P make_package.cmake
file(REMOVE ${PACKAGE})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack failed")
endif()
if(NOT EXISTS ${PACKAGE})
  file(GLOB made ${OUT}/*.*)
  message(FATAL_ERROR "cpack did not make ${PACKAGE}; made: ${made}")
endif()
