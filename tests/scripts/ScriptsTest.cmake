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
expect(0 "^Usage: scripts/bench .*\nThe subjects: frames requests parsing catalogue memory pictures\n$" ${scripts}/bench --help)
expect(2 "^scripts/bench: there is no subject 'nosuchthing'\\.\nUsage: " ${scripts}/bench frames nosuchthing)
expect(2 "^scripts/bench: instructions is measured alone, not with 'extra'\\.\nUsage: " ${scripts}/bench instructions
       extra)
# A list drops an empty argument, so the shell passes this one.
expect(2 "^scripts/fuzz: the seconds must be a whole number above 0, not ''\\.\nUsage: " bash -c "${scripts}/fuzz ''")
