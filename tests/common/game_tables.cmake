# The game's tables and texts for the C++ tests, made from the one table every test reads,
# tests/common/game.json: kanobu_game_tables(JSON HEADER) writes HEADER, which
# tests/common/game_tables.h includes after its types, and has the configuration run again whenever
# JSON changes. A field of a kind the C++ tests cannot take stops the configuration, naming it.

# The value at KEY... of JSON as C++ writes it: a string as its literal (null as nullptr), a number
# as it is, true and false.
function(kanobu_json_value out json)
    string(JSON type TYPE "${json}" ${ARGN})
    string(JSON value GET "${json}" ${ARGN})
    list(JOIN ARGN "." where)
    if(type STREQUAL "STRING")
        if(value MATCHES "[\n\r\t]")
            message(FATAL_ERROR "game.json: ${where} holds a control character")
        endif()
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        set(value "\"${value}\"")
    elseif(type STREQUAL "NULL")
        set(value nullptr)
    elseif(type STREQUAL "BOOLEAN")
        if(value)
            set(value true)
        else()
            set(value false)
        endif()
    elseif(NOT type STREQUAL "NUMBER" OR NOT value MATCHES "^-?[0-9]+$")
        message(FATAL_ERROR "game.json: ${where} is not a text, a whole number, true, false or null")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A colour of JSON, "rgb(R, G, B)" at KEY..., as a Color of the given window-text flag.
function(kanobu_json_color out json window_text)
    string(JSON value GET "${json}" ${ARGN})
    if(value MATCHES "^rgb\\(([0-9]+), ([0-9]+), ([0-9]+)\\)$")
        set(${out} "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${window_text}}"
            PARENT_SCOPE)
    else()
        list(JOIN ARGN "." where)
        message(FATAL_ERROR "game.json: ${where} is not rgb(R, G, B): ${value}")
    endif()
endfunction()

# The list of texts at KEY... as the elements of a std::array, and how many there are.
function(kanobu_json_texts out count json)
    string(JSON length LENGTH "${json}" ${ARGN})
    set(texts "")
    if(length GREATER 0)
        math(EXPR last "${length} - 1")
        foreach(index RANGE ${last})
            kanobu_json_value(text "${json}" ${ARGN} ${index})
            if(index GREATER 0)
                string(APPEND texts ", ")
            endif()
            string(APPEND texts "${text}")
        endforeach()
    endif()
    set(${out} "${texts}" PARENT_SCOPE)
    set(${count} ${length} PARENT_SCOPE)
endfunction()

# The window at KEY of JSON (game, author) as its controls' table, CONTROLS, and the Window
# VARIABLE that holds them.
function(kanobu_json_window out json key variable controls)
    string(JSON count LENGTH "${json}" ${key} controls)
    math(EXPR last "${count} - 1")
    set(code "inline constexpr Control ${controls}[] = {\n")
    foreach(index RANGE ${last})
        set(at ${key} controls ${index})
        foreach(field name parent left top width height text size bold windowText shown enabled
                      link)
            kanobu_json_value(${field} "${json}" ${at} ${field})
        endforeach()
        string(JSON kind GET "${json}" ${at} kind)
        if(NOT kind MATCHES "^(label|button|frame|picture|bevel)$")
            message(FATAL_ERROR "game.json: ${key}.controls.${index}.kind is not a known kind: "
                                "${kind}")
        endif()
        string(SUBSTRING ${kind} 0 1 initial)
        string(TOUPPER ${initial} initial)
        string(SUBSTRING ${kind} 1 -1 rest)
        kanobu_json_color(color "${json}" ${windowText} ${at} color)
        string(APPEND code
            "    {.name = ${name}, .kind = Kind::${initial}${rest}, .parent = ${parent},\n"
            "     .place = {${left}, ${top}, ${width}, ${height}}, .text = ${text},\n"
            "     .font = {${size}, ${bold}, ${color}}, .shown = ${shown}, .enabled = ${enabled},\n"
            "     .link = ${link}},\n")
    endforeach()
    string(APPEND code "};\n")
    foreach(field name caption clientWidth clientHeight)
        kanobu_json_value(${field} "${json}" ${key} ${field})
    endforeach()
    kanobu_json_value(size "${json}" ${key} font size)
    kanobu_json_value(bold "${json}" ${key} font bold)
    kanobu_json_color(background "${json}" false ${key} background)
    string(APPEND code
        "inline constexpr Window ${variable}{.name = ${name}, .caption = ${caption},\n"
        "    .clientWidth = ${clientWidth}, .clientHeight = ${clientHeight},\n"
        "    .font = {${size}, ${bold}, kWindowText}, .background = ${background},\n"
        "    .controls = ${controls}};\n")
    set(${out} "${code}" PARENT_SCOPE)
endfunction()

function(kanobu_game_tables json_file header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json_file})
    file(READ ${json_file} json)
    foreach(field title continue news)
        kanobu_json_value(${field} "${json}" ${field})
    endforeach()
    foreach(result draw playerWins computerWins)
        kanobu_json_value(${result} "${json}" results ${result})
    endforeach()
    kanobu_json_texts(moves move_count "${json}" moves)
    kanobu_json_texts(lines line_count "${json}" author lines)
    kanobu_json_texts(menu menu_count "${json}" game menu)
    if(NOT menu_count EQUAL 1)
        message(FATAL_ERROR "game.json: game.menu has ${menu_count} items; the C++ tests know one")
    endif()
    kanobu_json_window(game "${json}" game kGame kGameControls)
    kanobu_json_window(author "${json}" author kAuthor kAuthorControls)
    file(CONFIGURE OUTPUT ${header} @ONLY CONTENT [==[
// Made by the build from tests/common/game.json (tests/common/game_tables.cmake): change that
// file, not this one. Included by tests/common/game_tables.h, after its types.
namespace game_tables {

// The texts of the game.
inline constexpr const char* kTitle = @title@;
inline constexpr std::array<const char*, @move_count@> kMoves{@moves@};
inline constexpr std::array<const char*, 3> kResults{@draw@, @playerWins@, @computerWins@};
inline constexpr const char* kContinue = @continue@;
inline constexpr const char* kNewsPattern = @news@;
inline constexpr const char* kMenuItem = @menu@;
inline constexpr std::array<const char*, @line_count@> kAuthorLines{@lines@};

// The game window.
@game@
// The author window.
@author@
}  // namespace game_tables
]==])
endfunction()
