
# Fails when a source includes a layer above its own. Run by the build (the
# check_layering target) as: cmake -DROOT=<source dir> -P CheckLayering.cmake
#
# Arrows point one way: desktop/ and web/ -> runner/ -> game/ -> engine/ -> SDL.
# A quoted include "<folder>/..." must name the file's own layer or one below
# it; includes without a folder (files beside the source) and <...> includes
# of system libraries are not checked.
#
# Inside game/ the folders stand in one order too, bottom to top:
#   design/ -> bridge/ -> app/ -> uikit/ -> dressup/ -> scenes/ -> shell/
# (the part tables; the host bridge and the picture count; the scene base and
# the play record; the UI kit; the dress-up framework; the scenes; the
# start-up entry and the application delegate). A game file may include its
# own folder and those below it. scenes/ is one folder in that order: the
# scenes call each other's factories in a ring. A game file outside these
# folders is refused until it is given a place.

cmake_minimum_required(VERSION 3.25)

# The folders a layer's quoted includes may start with.
set(allowed_engine engine)
set(game_folders design bridge app uikit dressup scenes shell)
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
    file(RELATIVE_PATH where ${ROOT} ${source})
    set(allowed ${allowed_${layer}})
    set(scope ${layer})
    if(layer STREQUAL "game")
      # game/<folder>/...: that folder and the ones below it in game_folders.
      string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" scope "${where}")
      list(FIND game_folders "${scope}" rank)
      if(rank EQUAL -1)
        string(APPEND failures "  ${where}: not in a game folder (game/ has only: ${game_folders})\n")
        continue()
      endif()
      math(EXPR count "${rank} + 1")
      list(SUBLIST game_folders 0 ${count} allowed)
      list(APPEND allowed engine)
      set(scope "game/${scope}")
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
      string(STRIP "${line}" include_line)
      if(NOT folder IN_LIST allowed AND NOT "${where}: ${include_line}" IN_LIST exceptions)
        string(APPEND failures "  ${where}: ${line}  (${scope}/ may include only: ${allowed})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes that point up a layer:\n${failures}")
endif()
