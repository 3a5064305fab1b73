quillo_add_test(engine_render_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoftwareRendererTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextureTest.cpp
  LIBS quillo_engine)
# The graphics-card renderer against the software one; skipped where there is no display.
quillo_add_test(engine_gpu_render_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GpuRendererTest.cpp
  LIBS quillo_engine)
