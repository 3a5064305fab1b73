quillo_add_test(engine_input_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  LIBS quillo_engine)
