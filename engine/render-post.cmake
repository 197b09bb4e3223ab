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

# libdeflate: the deflate coder of saved pictures (the fastest one measured).
find_path(ENGINE_LIBDEFLATE_INCLUDE libdeflate.h REQUIRED)
find_library(ENGINE_LIBDEFLATE_LIBRARY deflate REQUIRED)
target_include_directories(engine PRIVATE ${ENGINE_LIBDEFLATE_INCLUDE})
target_link_libraries(engine PRIVATE ${ENGINE_LIBDEFLATE_LIBRARY})
