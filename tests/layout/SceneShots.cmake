# Runs the headless runner over the scripts in shots/, each in a fresh
# writable folder, writing one screenshot per scene into OUT. Called by the
# build with -DRUNNER=... -DSCRIPTS=... -DOUT=... -DWORK=...
file(MAKE_DIRECTORY ${OUT})
file(GLOB scripts ${SCRIPTS}/*.script)
foreach(script ${scripts})
  get_filename_component(name ${script} NAME_WE)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/${name})
  execute_process(COMMAND ${RUNNER} --headless --no-host --size 960x640 --data ${WORK}/${name} --script ${script}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The runner reports a command it could not carry out ("error: line N: ...") and goes on.
  string(REGEX MATCHALL "error: [^\n]*" problems "${out}${err}")
  if(NOT rc EQUAL 0 OR problems)
    # A person looks at these; a script that no longer fits the game warns and leaves the build alone.
    message(WARNING "scene shots: ${name}.script failed (${rc}): ${problems} ${err}")
  endif()
endforeach()
