# Save files, preferences, tamper-resistant numbers and the AES primitives.
list(APPEND QUILLO_ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Aes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EncryptedFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EncryptedPrefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Obscured.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreferenceStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageError.cpp)
list(APPEND QUILLO_ENGINE_PUBLIC_DEPS quillo_build_secrets)
list(APPEND QUILLO_ENGINE_PRIVATE_DEPS OpenSSL::Crypto nlohmann_json::nlohmann_json)
