
# Fails when a source includes a layer above its own. Run by the build (the
# check_layering target) as: cmake -DROOT=<source dir> -P CheckLayering.cmake
#
# Arrows point one way: desktop/ and web/ -> runner/ -> game/ -> engine/ -> SDL.
# A quoted include "<folder>/..." must name the file's own layer or one below
# it; includes without a folder (files beside the source) and <...> includes
# of system libraries are not checked.

cmake_minimum_required(VERSION 3.25)

# The folders a layer's quoted includes may start with.
set(allowed_engine engine)
set(game_folders app bridge uikit dressup scenes design)
set(allowed_game ${game_folders} engine)
set(allowed_runner runner game ${game_folders} engine)
set(allowed_desktop desktop runner game ${game_folders} engine)
set(allowed_web web runner game ${game_folders} engine)

# Known exceptions (cmake/layering-exceptions.txt beside this script).
set(exceptions "")
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/layering-exceptions.txt)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layering-exceptions.txt exceptions REGEX "^[^#]")
endif()

set(failures "")
foreach(layer engine game runner desktop web)
  if(NOT IS_DIRECTORY ${ROOT}/${layer})
    continue()
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.c)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
      file(RELATIVE_PATH where ${ROOT} ${source})
      string(STRIP "${line}" include_line)
      if(NOT folder IN_LIST allowed_${layer} AND NOT "${where}: ${include_line}" IN_LIST exceptions)
        string(APPEND failures "  ${where}: ${line}  (${layer}/ may include only: ${allowed_${layer}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that point up a layer:\n${failures}")
endif()
