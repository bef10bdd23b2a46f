# Writes a manual page from its template, with the program's own --help text where the
# template says @HELP@, so that the page cannot drift from the program; then gzips it.
# cmake -DTEMPLATE=IN -DOUTPUT=OUT.1 [-DPROGRAM=EXE] -DVERSION=V -DGZIP=GZIP -P man_page.cmake
set(HELP "")
if(PROGRAM)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  if(failed OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help did not print its usage (${failed})")
  endif()
  # Verbatim in roff: a backslash is \e, a minus is \- (so that copying an option from
  # the page gives an ASCII minus), and a line may not start with a control character.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REPLACE "-" "\\-" help "${help}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" help "${help}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
  string(REGEX REPLACE "\n+$" "" help "${help}")
  set(HELP ".nf\n${help}\n.fi")
endif()
file(READ ${TEMPLATE} page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE ${OUTPUT} "${page}")
# -n leaves the name and time out of the header, so that the same page gives the same bytes.
execute_process(COMMAND ${GZIP} -9nc ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot compress ${OUTPUT}")
endif()
