# Runs the balance tool: its targets must hold (--check), and the table it writes must be
# the one committed in docs/ (regenerate with `quorvale-balance --out docs/balance.md`).
execute_process(COMMAND ${TOOL} --check RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "balance targets missed:\n${report}")
endif()
execute_process(COMMAND ${TOOL} RESULT_VARIABLE made OUTPUT_VARIABLE table)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the balance tool failed")
endif()
file(READ ${EXPECTED} committed)
if(NOT table STREQUAL committed)
  message(FATAL_ERROR "docs/balance.md is stale: run quorvale-balance --out docs/balance.md")
endif()
