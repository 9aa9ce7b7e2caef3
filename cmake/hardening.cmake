# The program built as Debian builds its packages' programs with every hardening feature on
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all): the flags are asked of dpkg-buildflags, so that they
# follow Debian's choice. They are what hardening=+all adds over hardening=-all with position-
# independent code kept (which Debian's compiler makes by default): the optimisation, debugging and
# path flags that dpkg-buildflags gives in both are the build type's and ours. Besides them, as
# later Debian releases add: probes of the stack as it grows, and landing pads for indirect
# branches (Intel CET).
#
# Only where the compiler optimises: the checked buffer functions need it.

find_program(KANOBU_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KANOBU_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) gives the flags of a hardened build; "
                        "scripts/play.sh and scripts/test.sh install it")
endif()

# kanobu_dpkg_buildflags(OUT FEATURES KIND): the flags of KIND (CPPFLAGS, CXXFLAGS, LDFLAGS) as a
# list, with DEB_BUILD_MAINT_OPTIONS=FEATURES.
function(kanobu_dpkg_buildflags out features kind)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${features}
                ${KANOBU_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    kanobu_dpkg_buildflags(hardened hardening=+all ${kind})
    kanobu_dpkg_buildflags(plain hardening=-all,+pie ${kind})
    if(plain)
        list(REMOVE_ITEM hardened ${plain})
    endif()
    set(KANOBU_HARDENING_${kind} ${hardened})
endforeach()
if(NOT KANOBU_HARDENING_CXXFLAGS OR NOT KANOBU_HARDENING_LDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags gave no hardening flags")
endif()
message(STATUS "Hardening: ${KANOBU_HARDENING_CPPFLAGS} ${KANOBU_HARDENING_CXXFLAGS} "
               "${KANOBU_HARDENING_LDFLAGS} -fstack-clash-protection -fcf-protection")

set(optimised $<NOT:$<CONFIG:Debug>>)
add_compile_options("$<${optimised}:${KANOBU_HARDENING_CPPFLAGS};${KANOBU_HARDENING_CXXFLAGS}>"
                    $<${optimised}:-fstack-clash-protection> $<${optimised}:-fcf-protection>)
add_link_options("$<${optimised}:${KANOBU_HARDENING_LDFLAGS}>")
