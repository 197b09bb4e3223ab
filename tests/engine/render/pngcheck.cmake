# Writes a picture with the engine and has pngcheck verify it: an RGB PNG
# of 8 bits a channel, 64 x 48.
execute_process(COMMAND ${WRITER} ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "writing ${OUT} failed: ${written}")
endif()
execute_process(COMMAND ${PNGCHECK} -v ${OUT} RESULT_VARIABLE checked OUTPUT_VARIABLE report)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "pngcheck rejected the picture:\n${report}")
endif()
if(NOT report MATCHES "64 x 48 image, 24-bit RGB, non-interlaced")
  message(FATAL_ERROR "unexpected picture format:\n${report}")
endif()
