# Compiles one source (syntax only) and prints what the compiler says, for
# tests that show what must and must not compile. Run as:
#   cmake -DCOMPILER=<c++> -DSOURCE=<file> -DINCLUDES=<dir|dir|...> -DEXPECT=<compiles|fails> -P CompileCheck.cmake
# A test that expects a failure should also match the compiler's reason with
# PASS_REGULAR_EXPRESSION, so that it fails for the right cause.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS include_dirs)
  if(dir)
    list(APPEND flags -I${dir})
  endif()
endforeach()
execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(EXPECT STREQUAL "fails")
  if(result EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiled, and must not")
  endif()
  message("${SOURCE} does not compile, as it must not")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile, and must")
else()
  message("${SOURCE} compiles")
endif()
