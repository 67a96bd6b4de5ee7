# Fails when a code block of the README or of docs/ differs from the compiled code that it is taken from.
#
#     cmake -DROOT=<project folder> -P DocSnippets.cmake
#
# In a document, a line "<!-- snippet: FILE NAME -->" stands right above a ```cpp block, or a ```cmake block when FILE
# is a CMake file. In FILE, a path from the project folder, the lines "// docs: begin NAME" and "// docs: end NAME" (in
# CMake "# docs: ...") mark the region that the block must equal, line for line. Every region of such a file must be
# shown somewhere, so that no mark is left behind when a block goes.
cmake_minimum_required(VERSION 3.25)

set(faults "")
set(shown "")
# Read even when no document names it: the README shows the sample shop's store code.
set(files examples/shop/ShopScreen.cpp)

# The text between the line `begin` and the next `end` in `text`, or NOTFOUND.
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

# How `file` marks its regions, and the language of the blocks that show them.
function(language_of file comment language)
    if(file MATCHES "(^|/)CMakeLists\\.txt$|\\.cmake$")
        set(${comment} "#" PARENT_SCOPE)
        set(${language} cmake PARENT_SCOPE)
    else()
        set(${comment} "//" PARENT_SCOPE)
        set(${language} cpp PARENT_SCOPE)
    endif()
endfunction()

set(pattern "<!-- snippet: ([^ >]+) ([A-Za-z0-9_-]+) -->")
file(GLOB documents RELATIVE ${ROOT} ${ROOT}/README.md ${ROOT}/docs/*.md)
foreach(document IN LISTS documents)
    file(READ ${ROOT}/${document} text)
    string(REGEX MATCHALL "<!-- snippet: [^ >]+ [A-Za-z0-9_-]+ -->" uses "${text}")
    foreach(use IN LISTS uses)
        string(REGEX REPLACE "${pattern}" "\\1" file "${use}")
        string(REGEX REPLACE "${pattern}" "\\2" name "${use}")
        list(APPEND files ${file})
        list(APPEND shown "${file} ${name}")
        if(NOT EXISTS ${ROOT}/${file})
            string(APPEND faults "${document} takes a snippet from ${file}, which does not exist.\n")
            continue()
        endif()
        file(READ ${ROOT}/${file} source)
        language_of(${file} comment language)
        text_between("${source}" "${comment} docs: begin ${name}" "${comment} docs: end ${name}\n" region)
        if(region STREQUAL "NOTFOUND")
            string(APPEND faults "${file} has no region between \"${comment} docs: begin ${name}\" and "
                                 "\"${comment} docs: end ${name}\", which ${document} shows.\n")
            continue()
        endif()
        # The block's last line ends with a newline, like the region's.
        text_between("${text}" "${use}\n```${language}" "```\n" block)
        if(block STREQUAL "NOTFOUND")
            string(APPEND faults "${document} has no ```${language} block right below ${use}\n")
        elseif(NOT block STREQUAL region)
            string(APPEND faults "${document}'s snippet \"${name}\" differs from ${file}. It should read:\n${region}\n")
        endif()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES files)
foreach(file IN LISTS files)
    if(EXISTS ${ROOT}/${file})
        file(READ ${ROOT}/${file} source)
        language_of(${file} comment language)
        string(REGEX MATCHALL "${comment} docs: begin [A-Za-z0-9_-]+" begins "${source}")
        foreach(begin IN LISTS begins)
            string(REPLACE "${comment} docs: begin " "" name "${begin}")
            if(NOT "${file} ${name}" IN_LIST shown)
                string(APPEND faults "${file} marks the region \"${name}\", which no document shows.\n")
            endif()
        endforeach()
    endif()
endforeach()

if(faults)
    # Told as it stands: an error message would be wrapped, code and all.
    message(NOTICE "${faults}")
    message(FATAL_ERROR "The documents and the code that they show differ.")
endif()
list(LENGTH shown count)
message(STATUS "The documents show ${count} snippets, each as the code has it.")
