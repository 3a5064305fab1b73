# Asset packages, bundles, templates and the component registry.
list(APPEND QUILLO_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetKind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageManifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamingAssets.cpp)
list(APPEND QUILLO_ENGINE_PUBLIC_DEPS nlohmann_json::nlohmann_json)
