# Tests of the asset system and the content pipeline (label engine).
quillo_add_test(engine_assets_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetPackageTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AssetFormatTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TemplateTest.cpp
  LIBS quillo_engine quillo_pack)
# The fixture package takes the built atlas.
add_dependencies(engine_assets_tests quillo_package)
