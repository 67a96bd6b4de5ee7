# Runs the example PROGRAM with command lines that it must answer at once: its usage, the command lines that it refuses,
# and a display that cannot be opened. Run as `cmake -DPROGRAM=... -DFOLDER=... -P CommandLineTest.cmake`.

include(${CMAKE_CURRENT_LIST_DIR}/../tests/support/ExpectCommand.cmake)

# A refusal names what is wrong, and then gives the usage.
function(expect_refusal reason)
    get_filename_component(name ${PROGRAM} NAME)
    expect(2 "^${name}: ${reason}\nUsage: " ${PROGRAM} ${ARGN})
endfunction()

expect(0 "^Usage: [^\n]*--tour DIR \\[--size WxH\\]" ${PROGRAM} --help)
expect_refusal("unknown option --tuor" --tuor ${FOLDER})
expect_refusal("unknown option shopp" shopp)
expect_refusal("--tour needs a folder" --tour)
expect_refusal("--tour needs a folder" --tour --size 540x960)
expect_refusal("--size needs WxH, such as 1080x1920" --tour ${FOLDER} --size)
expect_refusal("--size goes with --tour DIR" --size 540x960)
foreach(size 9000x100 8193x1000 1000x8193 0x1920 1080x-1 -1x960)
    expect_refusal("--size ${size}: each side is 1 to 8192" --tour ${FOLDER} --size ${size})
endforeach()
foreach(size 1080x1920x1 1080 1080,1920)
    expect_refusal("--size ${size} is not WxH, such as 1080x1920" --tour ${FOLDER} --size ${size})
endforeach()
# No server listens on so high a display number, so this fails at once wherever the test runs.
expect(1 "Cannot open the display \":65000\" \\(DISPLAY\\)\\. With --tour DIR it plays without a display\\."
       ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY DISPLAY=:65000 ${PROGRAM})
