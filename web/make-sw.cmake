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
# Both builds of the program read one dressup.data (the page points the
# plain build's name at it): they must have packed the same files.
if(EXISTS ${DIR}/dressup-scalar.data)
  file(SHA256 ${DIR}/dressup.data simd_data)
  file(SHA256 ${DIR}/dressup-scalar.data scalar_data)
  if(NOT simd_data STREQUAL scalar_data)
    message(FATAL_ERROR "make-sw.cmake: dressup.data and dressup-scalar.data differ")
  endif()
endif()

# The files every visit needs, then those of the SIMD build and the plain one.
set(common dressup.html dressup.data manifest.webmanifest
  icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
set(simd dressup.js dressup.wasm)
set(scalar dressup-scalar.js dressup-scalar.wasm)
set(digests "")
foreach(group common simd scalar)
  set(quoted_${group} "")
  foreach(name ${${group}})
    if(NOT EXISTS ${DIR}/${name})
      message(FATAL_ERROR "make-sw.cmake: ${DIR}/${name} is missing")
    endif()
    file(SHA256 ${DIR}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND quoted_${group} "\"${name}\"")
  endforeach()
  list(JOIN quoted_${group} ", " quoted_${group})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${TEMPLATE} text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
string(REPLACE "@COMMON@" "${quoted_common}" text "${text}")
string(REPLACE "@SIMD@" "${quoted_simd}" text "${text}")
string(REPLACE "@SCALAR@" "${quoted_scalar}" text "${text}")
file(WRITE ${DIR}/sw.js "${text}")
