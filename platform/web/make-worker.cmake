# Writes the page's service worker from service-worker.js: the names of the page's files with the
# SHA-256 digest of each, and the build's name: the first 16 digits of the digest of that list and
# of the worker's own text, so that a change to either is a build of another name.
#   cmake -DDIR=FOLDER -DFILES="NAME;..." -DOUTPUT=FILE -P make-worker.cmake
# The files are in FOLDER, the worker written to FILE.
cmake_minimum_required(VERSION 3.25)
set(list "")
set(entries "")
foreach(file IN LISTS FILES)
    if(NOT EXISTS "${DIR}/${file}")
        message(FATAL_ERROR "make-worker: ${DIR}/${file} is missing")
    endif()
    file(SHA256 "${DIR}/${file}" digest)
    string(APPEND list "${file} ${digest}\n")
    list(APPEND entries "\"${file}\":\"${digest}\"")
endforeach()
list(JOIN entries "," entries)
set(KANOBU_PAGE_FILES "{${entries}}")
file(READ "${CMAKE_CURRENT_LIST_DIR}/service-worker.js" worker)
string(SHA256 KANOBU_PAGE_BUILD "${list}${worker}")
string(SUBSTRING "${KANOBU_PAGE_BUILD}" 0 16 KANOBU_PAGE_BUILD)
configure_file("${CMAKE_CURRENT_LIST_DIR}/service-worker.js" "${OUTPUT}" @ONLY)
