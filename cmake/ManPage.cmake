# The manual page, made from README.md: its first paragraph, the options table and the section
# on running as a service, so that the page says what the README says.
#   cmake -DREADME=<README.md> -DVERSION=<version> -DOUTPUT=<vexo.1> -P cmake/ManPage.cmake
cmake_minimum_required(VERSION 3.25)
# One list item a line, the empty ones too (they end paragraphs); a ";" stays text.
file(READ "${README}" content)
string(REPLACE ";" "\\;" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

# README markup to roff: `code` in bold, a leading dot or quote made harmless, backslashes kept.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(description "")
set(options "")
set(service "")
set(state "start")
foreach(line IN LISTS lines)
  if(state STREQUAL "start" AND line MATCHES "^VEXO ")
    set(state "description")
  endif()
  if(state STREQUAL "description")
    if(line STREQUAL "")
      set(state "seek")
    else()
      roff("${line}" text)
      string(APPEND description "${text}\n")
    endif()
  elseif(line MATCHES "^\\| option \\| meaning \\|")
    set(state "table")
  elseif(state STREQUAL "table")
    if(line MATCHES "^\\|---")
    elseif(line MATCHES "^\\| (`[^`]*`( .. `[^`]*`)?) \\| (.*) \\|$")
      string(REPLACE "\\|" "|" cell "${CMAKE_MATCH_1}")
      roff("${cell}" name)
      string(REPLACE "\\|" "|" cell "${CMAKE_MATCH_3}")
      roff("${cell}" meaning)
      string(APPEND options ".TP\n${name}\n${meaning}\n")
    else()
      set(state "seek")
    endif()
  elseif(line STREQUAL "## As a service")
    set(state "service")
  elseif(state STREQUAL "service")
    if(line MATCHES "^## ")
      set(state "seek")
    elseif(line STREQUAL "")
      string(APPEND service ".PP\n")
    elseif(line MATCHES "^    (.*)")
      roff("${CMAKE_MATCH_1}" text)
      string(APPEND service ".nf\n    ${text}\n.fi\n")
    else()
      roff("${line}" text)
      string(APPEND service "${text}\n")
    endif()
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options table in ${README}")
endif()

file(WRITE "${OUTPUT}" ".TH VEXO 1 \"\" \"vexo ${VERSION}\" \"User Commands\"
.SH NAME
vexo \\- station program for amateur packet radio
.SH SYNOPSIS
.B vexo
[\\fB/EXT\\fR] [\\fB/B\\fR] [\\fIoptions\\fR]
.SH DESCRIPTION
${description}.SH OPTIONS
${options}.SH AS A SERVICE
${service}.SH FILES
.TP
.I CFIGtov2.VXO
the station's configuration, in the station directory
.TP
.I WEB.CFG
the web server's token (token=...), in the station directory
.TP
.I NETFEED.CFG
the network feed's passcode and filter, in the station directory
.TP
.I /usr/share/vexo
the delivered data: SYSTEM, README, MAPLISTS, MAPS, POS
.SH SEE ALSO
/usr/share/doc/vexo/README.md
")
