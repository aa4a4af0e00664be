# Fails when a front end's library references a function or object defined by one of the
# engine's modules that it may reach only through the workflow service.
# Arguments: NM, FRONT (the front end's library), WHAT (how the message names it), MODULES (the
# modules' libraries, separated by "|") and ALLOW (a regular expression of demangled names the
# front end may use directly: plain value types, the drawing interface).
function(defined_symbols lib out)
  execute_process(COMMAND ${NM} --defined-only -g -C ${lib} OUTPUT_VARIABLE text
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${lib}")
  endif()
  # Strong definitions only: inline functions and templates (W, V) are emitted wherever used.
  string(REGEX MATCHALL "[0-9a-fA-F]+ [TDBR] [^\n]+" lines "${text}")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" modules "${MODULES}")
foreach(lib IN LISTS modules)
  defined_symbols(${lib} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-fA-F]+ [TDBR] " "" symbol "${line}")
    set("defined_${symbol}" ${lib})
  endforeach()
endforeach()

execute_process(COMMAND ${NM} -u -C ${FRONT} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${FRONT}")
endif()
string(REGEX MATCHALL "U [^\n]+" used "${text}")
set(found "")
foreach(line IN LISTS used)
  string(SUBSTRING "${line}" 2 -1 symbol)
  if(NOT DEFINED "defined_${symbol}")
    continue()
  endif()
  if(ALLOW AND symbol MATCHES "${ALLOW}")
    continue()
  endif()
  list(APPEND found "${symbol}")
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " names)
  message(FATAL_ERROR "direct calls of ${WHAT} into the engine's modules:\n  ${names}")
endif()
message(STATUS "${WHAT}: no direct call into the engine's modules")
