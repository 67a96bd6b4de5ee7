# Runs the scripts of the project ROOT with command lines that they must answer at once, before they build anything:
# their usage, and what they refuse. Run as `cmake -DROOT=... -P ScriptsTest.cmake`.

include(${CMAKE_CURRENT_LIST_DIR}/../support/ExpectCommand.cmake)
set(scripts ${ROOT}/scripts)

foreach(script build test)
    expect(0 "^Usage: scripts/${script} \\[preset [^\n]*\n.*\nThe presets:\n  release\n  asan  " ${scripts}/${script} --help)
    # Anchored at the start, the refusal shows that nothing was built first.
    expect(2 "^scripts/${script}: there is no preset 'nosuch'\\.\nUsage: scripts/${script} .*\nThe presets:\n"
           ${scripts}/${script} nosuch)
endforeach()
expect(2 "^scripts/run: there is no example 'shopp'\\; the examples are shop and lumio\\.\nUsage: scripts/run "
       ${scripts}/run shopp)
# Fails unless scripts/run, with the arguments that follow, refuses with `complaint` and its own usage, and nothing
# else: neither a build nor the program's usage, which names its path in the build.
execute_process(COMMAND ${scripts}/run --help OUTPUT_VARIABLE run_usage)
function(expect_run_refuses complaint)
    execute_process(COMMAND ${scripts}/run ${ARGN} RESULT_VARIABLE actual OUTPUT_VARIABLE output ERROR_VARIABLE output
                    TIMEOUT 60)
    if(NOT actual STREQUAL 2 OR NOT output STREQUAL "scripts/run: ${complaint}\n${run_usage}")
        message(FATAL_ERROR
                "`scripts/run ${ARGN}` gave ${actual}, not 2, or not \"${complaint}\" and the usage:\n${output}")
    endif()
endfunction()
expect_run_refuses("there is no option '--bogus'." --bogus)
expect_run_refuses("the example comes first, not after --tour." --tour out lumio)
expect_run_refuses("--size needs a value." lumio --tour out --size)
# Anchored at the start and answered at once, the usage shows that nothing ran first.
foreach(script lint package-check setup)
    expect(0 "^Usage: scripts/${script}[^\n]*\n" ${scripts}/${script} --help)
endforeach()
expect(0 "^Usage: scripts/bench .*\nThe subjects: frames requests parsing catalogue memory pictures\n$" ${scripts}/bench --help)
expect(2 "^scripts/bench: there is no subject 'nosuchthing'\\.\nUsage: " ${scripts}/bench frames nosuchthing)
expect(2 "^scripts/bench: instructions is measured alone, not with 'extra'\\.\nUsage: " ${scripts}/bench instructions
       extra)
# A list drops an empty argument, so the shell passes this one.
expect(2 "^scripts/fuzz: the seconds must be a whole number above 0, not ''\\.\nUsage: " bash -c "${scripts}/fuzz ''")
