quillo_add_test(engine_audio_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioTest.cpp
  LIBS quillo_engine)
