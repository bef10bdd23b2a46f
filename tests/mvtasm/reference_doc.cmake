# Fails when docs/reference.md is not what `mvtasm reference` prints, and says how to make
# it so. Run as: cmake -DMVTASM=... -DDOC=... -DOUT=... -P reference_doc.cmake
execute_process(COMMAND ${MVTASM} reference -o ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mvtasm reference failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${DOC} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${DOC} differs from `mvtasm reference`; regenerate it with\n"
                      "  ${MVTASM} reference -o ${DOC}")
endif()
