quillo_add_test(engine_ui_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ListViewTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RenderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ScrollRectTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WidgetTest.cpp
  LIBS quillo_engine)
