# Tests of the engine core (label engine).
quillo_add_test(engine_core_tests LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonNestingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainThreadQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WallClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackedTimeTest.cpp
  LIBS quillo_engine)
