# SPDX-License-Identifier: MIT
# What Debian asks of every package beside its files: a copyright file in the
# machine-readable format and a changelog, both in share/doc/<package>/, the
# changelog and the man pages compressed with gzip -9n so that two builds of
# one version give the same bytes.

set(VESKNS_MAINTAINER "veskns developers <dev@veskns.invalid>")

find_program(VESKNS_GZIP gzip REQUIRED)

# veskns_gzip(<target> <file>): a target, built by default, that makes
# <file>.gz beside <file>.
function(veskns_gzip target file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${VESKNS_GZIP} -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# The copyright file takes the holder and the permission text from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no copyright line followed by the licence text")
endif()
set(VESKNS_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " VESKNS_LICENCE_TEXT " ${body}")
set(VESKNS_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${VESKNS_DEBIAN_DIR}/copyright @ONLY)

configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${VESKNS_DEBIAN_DIR}/changelog @ONLY)
veskns_gzip(veskns_changelog ${VESKNS_DEBIAN_DIR}/changelog)

# veskns_install_debian_docs(<package> <component>): the copyright file and
# the changelog into share/doc/<package>/ with the given install component.
function(veskns_install_debian_docs package component)
  install(FILES ${VESKNS_DEBIAN_DIR}/copyright ${VESKNS_DEBIAN_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${component})
endfunction()
