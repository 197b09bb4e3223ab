# Renderer settings applied to the engine target once it exists.

# The default font (DejaVu Sans), looked for in the usual font folders when
# the build is configured; the label falls back to the search folders.
find_file(ENGINE_DEFAULT_FONT_FILE DejaVuSans.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts /usr/share/fonts/truetype
  PATH_SUFFIXES truetype/dejavu dejavu TTF truetype
  NO_CMAKE_FIND_ROOT_PATH)
if(ENGINE_DEFAULT_FONT_FILE)
  target_compile_definitions(engine PRIVATE ENGINE_DEFAULT_FONT_FILE="${ENGINE_DEFAULT_FONT_FILE}")
else()
  message(STATUS "DejaVuSans.ttf not found: labels need it in a search folder")
endif()

# The font for what the default one lacks (Chinese): the one fontconfig
# names for zh-cn, when it covers it.
find_program(ENGINE_FC_MATCH fc-match NO_CMAKE_FIND_ROOT_PATH)
if(ENGINE_FC_MATCH AND NOT EMSCRIPTEN AND NOT DEFINED ENGINE_FALLBACK_FONT_FILE)
  execute_process(COMMAND ${ENGINE_FC_MATCH} -f "%{file}\n%{lang}" :lang=zh-cn
                  OUTPUT_VARIABLE _fc RESULT_VARIABLE _fc_rc ERROR_QUIET)
  string(REPLACE "\n" ";" _fc "${_fc}")
  list(LENGTH _fc _fc_parts)
  if(_fc_rc EQUAL 0 AND _fc_parts EQUAL 2)
    list(GET _fc 0 _fc_file)
    list(GET _fc 1 _fc_langs)
    if(_fc_langs MATCHES "(^|\\|)zh-cn(\\||$)")
      set(ENGINE_FALLBACK_FONT_FILE "${_fc_file}" CACHE FILEPATH "The labels' font for characters DejaVu Sans lacks")
    endif()
  endif()
endif()
# The page carries its own cut of that font (the characters of the Chinese
# texts, web/CMakeLists.txt) at this path of its file system.
if(EMSCRIPTEN)
  set(ENGINE_FALLBACK_FONT_FILE "/fonts/fallback.ttf" CACHE STRING "The labels' font for characters DejaVu Sans lacks")
endif()
if(ENGINE_FALLBACK_FONT_FILE)
  target_compile_definitions(engine PRIVATE ENGINE_FALLBACK_FONT_FILE="${ENGINE_FALLBACK_FONT_FILE}")
endif()

# libdeflate: the deflate coder of saved pictures (the fastest one measured).
find_path(ENGINE_LIBDEFLATE_INCLUDE libdeflate.h REQUIRED)
find_library(ENGINE_LIBDEFLATE_LIBRARY deflate REQUIRED)
target_include_directories(engine PRIVATE ${ENGINE_LIBDEFLATE_INCLUDE})
target_link_libraries(engine PRIVATE ${ENGINE_LIBDEFLATE_LIBRARY})
