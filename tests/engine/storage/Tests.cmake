quillo_add_test(engine_storage_tests LABEL engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EncryptedFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EncryptedPrefsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderLockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObscuredTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveWriterTest.cpp
  LIBS quillo_engine)
