# Fails when a code block of the README differs from the compiled code that it is taken from.
#
#     cmake -DROOT=<project folder> -P ReadmeSnippets.cmake
#
# In README.md, a line "<!-- snippet: FILE NAME -->" stands right above a ```cpp block. In FILE, a path from the
# project folder, the lines "// README: begin NAME" and "// README: end NAME" mark the region that the block must equal,
# line for line. Every region of such a file must be shown, so that no mark is left behind when a block goes.
cmake_minimum_required(VERSION 3.25)

set(readme_file ${ROOT}/README.md)
file(READ ${readme_file} readme)
set(faults "")

# The text between the line `begin` and the line `end` of `text`, or NOTFOUND.
function(text_between text begin end out)
    string(FIND "${text}" "${begin}\n" from)
    if(from EQUAL -1)
        set(${out} NOTFOUND PARENT_SCOPE)
        return()
    endif()
    string(LENGTH "${begin}\n" skip)
    math(EXPR from "${from} + ${skip}")
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${end}" to)
    if(to EQUAL -1)
        set(${out} NOTFOUND PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${rest}" 0 ${to} between)
    set(${out} "${between}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "<!-- snippet: [^ >]+ [A-Za-z0-9_-]+ -->" uses "${readme}")
if(NOT uses)
    string(APPEND faults "README.md shows no snippet.\n")
endif()

set(files "")
foreach(use IN LISTS uses)
    string(REGEX REPLACE "<!-- snippet: ([^ >]+) ([A-Za-z0-9_-]+) -->" "\\1" file "${use}")
    string(REGEX REPLACE "<!-- snippet: ([^ >]+) ([A-Za-z0-9_-]+) -->" "\\2" name "${use}")
    list(APPEND files ${file})
    list(APPEND shown "${file} ${name}")
    if(NOT EXISTS ${ROOT}/${file})
        string(APPEND faults "README.md takes a snippet from ${file}, which does not exist.\n")
        continue()
    endif()
    file(READ ${ROOT}/${file} source)
    text_between("${source}" "// README: begin ${name}" "// README: end ${name}\n" region)
    if(NOT DEFINED region OR region STREQUAL "NOTFOUND")
        string(APPEND faults "${file} has no region \"${name}\" between \"// README: begin ${name}\" and "
                             "\"// README: end ${name}\".\n")
        continue()
    endif()
    # The block's last line ends with a newline, like the region's.
    text_between("${readme}" "${use}\n```cpp" "```\n" block)
    if(block STREQUAL "NOTFOUND")
        string(APPEND faults "README.md has no ```cpp block right below ${use}\n")
    elseif(NOT block STREQUAL region)
        string(APPEND faults "README.md's snippet \"${name}\" differs from ${file}. It should read:\n${region}\n")
    endif()
endforeach()

list(REMOVE_DUPLICATES files)
foreach(file IN LISTS files)
    if(EXISTS ${ROOT}/${file})
        file(READ ${ROOT}/${file} source)
        string(REGEX MATCHALL "// README: begin [A-Za-z0-9_-]+" begins "${source}")
        foreach(begin IN LISTS begins)
            string(REPLACE "// README: begin " "" name "${begin}")
            if(NOT "${file} ${name}" IN_LIST shown)
                string(APPEND faults "${file} marks the region \"${name}\", which README.md does not show.\n")
            endif()
        endforeach()
    endif()
endforeach()

if(faults)
    # Told as it stands: an error message would be wrapped, code and all.
    message(NOTICE "${faults}")
    message(FATAL_ERROR "README.md and the code that it shows differ.")
endif()
list(LENGTH uses count)
message(STATUS "README.md shows ${count} snippets, each as the code has it.")
