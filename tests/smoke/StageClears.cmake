# Plays stage N's solution headless and fails unless the final dump shows the stage cleared.
# cmake -DEXE=tumblestack -DCONTENT=dir -DSTAGE=1 -DWORK=dir -P StageClears.cmake
string(REGEX REPLACE "^([0-9])$" "0\\1" name "${STAGE}")
set(script "${CONTENT}/solutions/Stage_${name}.json")
# The run ends 360 frames (six seconds) after the solution's last event, as the clear needs.
file(READ "${script}" events)
string(REGEX MATCHALL "\"frame\": *[0-9]+" frames "${events}")
set(last 0)
foreach(f IN LISTS frames)
  string(REGEX REPLACE "[^0-9]" "" f "${f}")
  if(f GREATER last)
    set(last ${f})
  endif()
endforeach()
math(EXPR frames "${last} + 360")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND "${EXE}" --headless --content "${CONTENT}" --data-dir "${WORK}/data" --stage ${STAGE}
          --input "${script}" --frames ${frames} --dump "last:${WORK}/last.json"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stage ${STAGE}: exit status ${rc}")
endif()
file(READ "${WORK}/last.json" dump)
if(NOT dump MATCHES "\"isClear\": *true")
  message(FATAL_ERROR "stage ${STAGE}: the solution did not clear it")
endif()
