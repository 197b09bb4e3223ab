# Makes the page's home-screen icons and its web app manifest from the title
# artwork, with the native build's icon tool:
#   cmake -DTOOL=dressup_icon -DASSETS=DIR -DOUT=DIR -P web/page-files.cmake
# The colours are the sky's at the top of the title's background.
foreach(var TOOL ASSETS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "page-files.cmake: ${var} is not set")
  endif()
endforeach()
set(logo ${ASSETS}/sy_logo.png)
set(background ${ASSETS}/sy_sybg.png)

function(make_icon name size fraction)
  execute_process(COMMAND ${TOOL} ${logo} ${OUT}/${name} ${size} --on ${background} ${fraction}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "page-files.cmake: could not make ${name}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})
# "any" icons fill most of the square; the maskable one keeps the logo
# inside the circle a launcher may cut it to; iOS takes the 180-pixel one.
make_icon(icon-192.png 192 0.9)
make_icon(icon-512.png 512 0.9)
make_icon(icon-maskable-512.png 512 0.7)
make_icon(apple-touch-icon.png 180 0.85)
# Every visit's service worker keeps the icons: zopflipng stores the same
# pixels in a fifth fewer bytes. The four run side by side (the commands of
# one execute_process run at once, as a pipeline: each one's report goes to
# /dev/null, so that none writes to a pipe its neighbour has closed), about
# 5 s in all.
find_program(ZOPFLIPNG zopflipng)
if(ZOPFLIPNG)
  set(icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
  set(commands)
  foreach(icon ${icons})
    list(APPEND commands COMMAND sh -c "\"$0\" -y \"$1\" \"$2\" >/dev/null" ${ZOPFLIPNG} ${OUT}/${icon} ${OUT}/${icon}.tmp)
  endforeach()
  execute_process(${commands} RESULTS_VARIABLE results)
  foreach(icon result IN ZIP_LISTS icons results)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "page-files.cmake: zopflipng failed on ${icon}")
    endif()
    file(RENAME ${OUT}/${icon}.tmp ${OUT}/${icon})
  endforeach()
endif()
execute_process(COMMAND ${TOOL} --colour ${background} OUTPUT_VARIABLE colour
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed OR NOT colour MATCHES "^#[0-9a-f]+$")
  message(FATAL_ERROR "page-files.cmake: no colour from ${background}")
endif()
file(WRITE ${OUT}/manifest.webmanifest "{
  \"name\": \"Dress-up\",
  \"short_name\": \"Dress-up\",
  \"description\": \"Dress up a cat, a dog, a bear or a rabbit.\",
  \"start_url\": \"dressup.html\",
  \"scope\": \"./\",
  \"display\": \"fullscreen\",
  \"display_override\": [\"fullscreen\", \"standalone\"],
  \"orientation\": \"landscape\",
  \"background_color\": \"${colour}\",
  \"theme_color\": \"${colour}\",
  \"icons\": [
    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\", \"purpose\": \"any\"},
    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"any\"},
    {\"src\": \"icon-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"maskable\"}
  ]
}
")
