# Tests of a Windows build run under Wine (the toolchain's emulator) in one
# Wine prefix per build folder. Making a prefix takes a while, so the first
# test that needs it makes it once, and the prefix stays for later runs.
#
#   delenie_wine_test(<test>...)   runs the tests in that prefix, after it
#                                  is made; each may add ENVIRONMENT of its own

set(DELENIE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# The settings every Wine is started with (environment.txt, which the Python
# tests read too).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/environment.txt delenie_wine_settings REGEX "^[A-Z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/environment.txt)
set(DELENIE_WINE_ENVIRONMENT "WINEPREFIX=${DELENIE_WINE_PREFIX}" ${delenie_wine_settings})

add_test(NAME wine_prefix COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/make_prefix.sh)
set_tests_properties(wine_prefix PROPERTIES
    FIXTURES_SETUP wine_prefix
    ENVIRONMENT "${DELENIE_WINE_ENVIRONMENT}"
    TIMEOUT 300
)

function(delenie_wine_test)
    foreach(test IN LISTS ARGN)
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${DELENIE_WINE_ENVIRONMENT})
    endforeach()
endfunction()
