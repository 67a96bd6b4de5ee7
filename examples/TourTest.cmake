# Plays the tour of the example PROGRAM into FOLDER. It fails unless the tour succeeds, and every error line that the
# game logs is one that the tour plays on purpose: the line after it says that it is expected. Run as
# `cmake -DPROGRAM=... -DFOLDER=... -P TourTest.cmake`.

# The lines are shown as they come, so that a tour that hangs shows how far it got.
execute_process(COMMAND ${PROGRAM} --tour ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(NOT status STREQUAL 0)
    message(FATAL_ERROR "The tour gave ${status}.")
endif()
# A semicolon would split the lines of a CMake list.
string(REPLACE ";" "," output "${output}")
string(REGEX MATCHALL "\\[error\\][^\n]*\n?[^\n]*" errors "${output}")
foreach(error IN LISTS errors)
    if(NOT error MATCHES "\n[^\n]* expected$")
        message(FATAL_ERROR "The tour logged an error that it does not expect:\n${error}")
    endif()
endforeach()
