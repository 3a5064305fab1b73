quillo_add_test(engine_render_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoftwareRendererTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextureTest.cpp
  LIBS quillo_engine)
