# Writes the page's service worker from service-worker.js: the names of the page's files, each with
# what the worker checks it by, and the page's version: the first 16 digits of the digest of the
# files' SHA-256 digests and of the worker's own text, so that a change to any byte it serves, or
# to the worker itself, is another version.
#   cmake -DDIR=FOLDER -DFILES="NAME;..." -DOUTPUT=FILE -P make-worker.cmake
# The files are in FOLDER, the worker written to FILE. What the worker checks a file by:
# - the page (index.html): the digest of each of its lines (its first 16 digits), which the host's
#   copy must have in their order, with whatever the host adds between them (a script of its own);
# - the pictures (.png, .ico): nothing; the host may encode them anew;
# - any other file: its digest.
cmake_minimum_required(VERSION 3.25)

# The JSON array of the digests of the lines of TEXT, into VARIABLE.
function(line_digests text variable)
    set(digests "")
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()
        string(SHA256 digest "${line}")
        string(SUBSTRING "${digest}" 0 16 digest)
        list(APPEND digests "\"${digest}\"")
    endwhile()
    list(JOIN digests "," digests)
    set(${variable} "[${digests}]" PARENT_SCOPE)
endfunction()

set(list "")
set(entries "")
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${DIR}/${file}")
        message(FATAL_ERROR "make-worker: ${DIR}/${file} is missing")
    endif()
    file(SHA256 "${DIR}/${file}" digest)
    string(APPEND list "${file} ${digest}\n")
    if(file STREQUAL "index.html")
        file(READ "${DIR}/${file}" text)
        line_digests("${text}" check)
    elseif(file MATCHES "\\.(png|ico)$")
        set(check "null")
    else()
        set(check "\"${digest}\"")
    endif()
    list(APPEND entries "\"${file}\":${check}")
endforeach()
list(JOIN entries "," entries)
set(KANOBU_PAGE_FILES "{${entries}}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/service-worker.js" worker)
string(SHA256 KANOBU_PAGE_VERSION "${list}${worker}")
string(SUBSTRING "${KANOBU_PAGE_VERSION}" 0 16 KANOBU_PAGE_VERSION)
configure_file("${CMAKE_CURRENT_LIST_DIR}/service-worker.js" "${OUTPUT}" @ONLY)
