# The language and the warnings of every program of the project, the icon maker's among them when
# it is built on its own (app/icon_maker/).
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(KANOBU_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(KANOBU_WERROR)
    add_compile_options(-Werror)
endif()
