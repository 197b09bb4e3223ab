# Writes FILE.gz (gzip -9) and FILE.br (brotli at QUALITY, default 11) beside
# FILE, for the page's server to send to a browser that accepts them; a twin
# no smaller than the file is left out. A twin is written after its file,
# so it is at least as new; the server sends none older than its file (one
# changed since it was compressed).
#   cmake -DFILE=build-web/dressup.wasm [-DQUALITY=11] [-DGZIP=gzip] [-DBROTLI=brotli] -P web/compress.cmake
if(NOT DEFINED FILE)
  message(FATAL_ERROR "compress.cmake: FILE is not set")
endif()
if(NOT DEFINED QUALITY)
  set(QUALITY 11)
endif()
if(NOT DEFINED GZIP)
  set(GZIP gzip)
endif()
if(NOT DEFINED BROTLI)
  set(BROTLI brotli)
endif()

function(twin suffix)
  execute_process(COMMAND ${ARGN} ${FILE} OUTPUT_FILE ${FILE}${suffix} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "compress.cmake: could not write ${FILE}${suffix}")
  endif()
  file(SIZE ${FILE} plain)
  file(SIZE ${FILE}${suffix} packed)
  if(NOT packed LESS plain)
    file(REMOVE ${FILE}${suffix})
  endif()
endfunction()

twin(.gz ${GZIP} -9 -n -c)
twin(.br ${BROTLI} -q ${QUALITY} -c)
