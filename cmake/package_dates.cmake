# Read by CPack before it packs: the files in the package carry the date the
# build was configured with (the top CMakeLists.txt), unless the packer's
# SOURCE_DATE_EPOCH names another.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_DELENIE_SOURCE_DATE_EPOCH STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_DELENIE_SOURCE_DATE_EPOCH}")
endif()
