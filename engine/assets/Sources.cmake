# Asset packages, bundles, templates and the component registry.
list(APPEND QUILLO_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetKind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetPackage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtlasCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageManifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferenceCollector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamingAssets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateContext.cpp)
list(APPEND QUILLO_ENGINE_PUBLIC_DEPS nlohmann_json::nlohmann_json)
