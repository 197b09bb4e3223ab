# Writes the page's service worker, sw.js, from web/sw.js into the built
# page's folder, naming its cache after the content of every file the page
# needs (so one changed file makes a new cache, taken whole):
#   cmake -DDIR=build-web [-DTEMPLATE=web/sw.js] -P web/make-sw.cmake
if(NOT DEFINED DIR)
  message(FATAL_ERROR "make-sw.cmake: DIR is not set")
endif()
if(NOT DEFINED TEMPLATE)
  set(TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/sw.js)
endif()
set(files dressup.html dressup.js dressup.wasm dressup.data manifest.webmanifest
  icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
set(digests "")
set(quoted "")
foreach(name ${files})
  if(NOT EXISTS ${DIR}/${name})
    message(FATAL_ERROR "make-sw.cmake: ${DIR}/${name} is missing")
  endif()
  file(SHA256 ${DIR}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
list(JOIN quoted ", " quoted)
file(READ ${TEMPLATE} text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
string(REPLACE "@FILES@" "${quoted}" text "${text}")
file(WRITE ${DIR}/sw.js "${text}")
