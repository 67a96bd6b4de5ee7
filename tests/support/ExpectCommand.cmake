# Included by the tests that run a command line and read what it answers.

# Runs the command that follows, and fails unless it exits with `status` and its output, standard error and standard
# output together, matches `pattern`.
function(expect status pattern)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE actual OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
    if(NOT actual STREQUAL status OR NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "`${ARGN}` gave ${actual}, not ${status}, or no \"${pattern}\" in:\n${output}")
    endif()
endfunction()
