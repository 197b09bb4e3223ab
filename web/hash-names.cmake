# Gives each of the page's big files a second name carrying its content's
# digest (dressup.wasm -> dressup.0123456789abcdef.wasm, its .gz and .br
# twins beside it), which the server lets a browser keep for a year: a new
# build's files have new names, so no browser ever holds a stale one. The
# page finds them through the map this writes into its html, in the line
# "var DRESSUP_FILES = {...};" (plain name to hashed name), and the service
# worker's list through DIR/hashed-names.txt ("name hashed-name" a line).
# Earlier builds' hashed copies of the same files are removed.
#   cmake -DDIR=build-web -DFILES="dressup.wasm;dressup.data" -DHTML=dressup.html -P web/hash-names.cmake
foreach(var DIR FILES HTML)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "hash-names.cmake: ${var} is not set")
  endif()
endforeach()

# copy_fresh(FROM TO): FROM copied to TO, which keeps a time no older than
# FROM's twins' (the server sends no twin older than its file).
function(copy_fresh from to)
  file(COPY_FILE ${from} ${to} ONLY_IF_DIFFERENT)
  file(TOUCH_NOCREATE ${to})
endfunction()

set(map "")
set(lines "")
foreach(name ${FILES})
  set(file ${DIR}/${name})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "hash-names.cmake: ${file} is missing")
  endif()
  string(REGEX MATCH "^(.*)(\\.[^.]+)$" _ ${name})
  set(stem ${CMAKE_MATCH_1})
  set(ext ${CMAKE_MATCH_2})
  file(SHA256 ${file} digest)
  string(SUBSTRING ${digest} 0 16 digest)
  set(hashed ${stem}.${digest}${ext})
  file(GLOB earlier ${DIR}/${stem}.????????????????${ext} ${DIR}/${stem}.????????????????${ext}.gz
       ${DIR}/${stem}.????????????????${ext}.br)
  foreach(old ${earlier})
    get_filename_component(old_name ${old} NAME)
    if(NOT old_name MATCHES "^${hashed}")
      file(REMOVE ${old})
    endif()
  endforeach()
  # The file first, then its twins, so each twin is at least as new.
  copy_fresh(${file} ${DIR}/${hashed})
  foreach(suffix .gz .br)
    file(REMOVE ${DIR}/${hashed}${suffix})
    if(EXISTS ${file}${suffix})
      copy_fresh(${file}${suffix} ${DIR}/${hashed}${suffix})
    endif()
  endforeach()
  list(APPEND map "\"${name}\": \"${hashed}\"")
  string(APPEND lines "${name} ${hashed}\n")
endforeach()
list(JOIN map ", " map)

file(READ ${DIR}/${HTML} html)
string(FIND "${html}" "var DRESSUP_FILES = " at)
if(at EQUAL -1)
  message(FATAL_ERROR "hash-names.cmake: ${HTML} has no line \"var DRESSUP_FILES = {};\"")
endif()
string(REGEX REPLACE "var DRESSUP_FILES = [^\n]*;" "var DRESSUP_FILES = {${map}};" replaced "${html}")
if(NOT replaced STREQUAL html)
  file(WRITE ${DIR}/${HTML} "${replaced}")
endif()
file(WRITE ${DIR}/hashed-names.txt "${lines}")
