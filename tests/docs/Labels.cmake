# Fails unless the README's table of labels names every label of the tests, and only labels: each name in its first
# column finds tests with `ctest -L`, and each label of a test is in the table.
#
#     cmake -DROOT=<project folder> -DBUILD=<build folder> -DCTEST=<ctest> -P Labels.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${ROOT}/README.md readme)
string(FIND "${readme}" "\n| label |" start)
if(start EQUAL -1)
    message(FATAL_ERROR "The README has no table of labels.")
endif()
string(SUBSTRING "${readme}" ${start} -1 table)
string(FIND "${table}" "\n\n" end)
string(SUBSTRING "${table}" 0 ${end} table)
string(REGEX MATCHALL "\n\\| `[a-z0-9]+`" rows "${table}")
set(named "")
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\n\\| `([a-z0-9]+)`" "\\1" label "${row}")
    list(APPEND named ${label})
endforeach()

execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --print-labels OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n  [a-z0-9]+" labels "${printed}")
list(TRANSFORM labels STRIP)
foreach(label IN LISTS labels)
    if(NOT label IN_LIST named)
        message(SEND_ERROR "The README's table of labels leaves out ${label}.")
    endif()
endforeach()
foreach(label IN LISTS named)
    if(NOT label IN_LIST labels)
        message(SEND_ERROR "The README's table names ${label} as a label, and no test has it.")
    endif()
endforeach()
