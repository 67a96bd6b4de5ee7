# Runs the example PROGRAM with command lines that it must answer at once: its usage, a size it refuses, and a display
# that cannot be opened. Run as `cmake -DPROGRAM=... -DFOLDER=... -P CommandLineTest.cmake`.

function(expect status pattern)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE actual OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
    if(NOT actual STREQUAL status OR NOT output MATCHES "${pattern}")
        message(FATAL_ERROR "`${ARGN}` gave ${actual}, not ${status}, or no \"${pattern}\" in:\n${output}")
    endif()
endfunction()

expect(0 "^Usage: [^\n]*--tour DIR \\[--size WxH\\]" ${PROGRAM} --help)
foreach(size 8193x1000 1000x8193 0x1920 1080x-1 1080x1920x1)
    expect(2 "^Usage: " ${PROGRAM} --tour ${FOLDER} --size ${size})
endforeach()
# No server listens on so high a display number, so this fails at once wherever the test runs.
expect(1 "Cannot open the display \":65000\" \\(DISPLAY\\)\\. With --tour DIR it plays without a display\\."
       ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY DISPLAY=:65000 ${PROGRAM})
