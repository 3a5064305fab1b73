# Save passwords and the asset-bundle key are build settings, never source literals: override them
# with -D at configure time. They reach C++ only through the generated header
# "engine/BuildSecrets.h" (target quillo_build_secrets, published through quillo_engine).

set(QUILLO_WALLET_PASSWORD "QX3094718ZQ" CACHE STRING
    "Password of the wallet, preferences and user cache save files")
set(QUILLO_FRAGMENT_PASSWORD "RW60318274WR" CACHE STRING
    "Password of the level fragment save files")
set(QUILLO_SUMMARY_PASSWORD "TM407391865TM" CACHE STRING
    "Password of the level summary save file")
set(QUILLO_REMOTE_CACHE_KEY "913702KKPPaLaaMM" CACHE STRING
    "Password of the remote configuration cache file")
set(QUILLO_BUNDLE_KEY "Vq7#Lm2!Rx9@Kd4$" CACHE STRING
    "AES key text of the asset bundles (16, 24 or 32 bytes of UTF-8)")
mark_as_advanced(QUILLO_WALLET_PASSWORD QUILLO_FRAGMENT_PASSWORD QUILLO_SUMMARY_PASSWORD
                 QUILLO_REMOTE_CACHE_KEY QUILLO_BUNDLE_KEY)

foreach(secret WALLET_PASSWORD FRAGMENT_PASSWORD SUMMARY_PASSWORD REMOTE_CACHE_KEY BUNDLE_KEY)
  if("${QUILLO_${secret}}" STREQUAL "")
    message(FATAL_ERROR "QUILLO_${secret} must not be empty")
  endif()
  # Emitted as character codes so that no value needs quoting or escaping in C++.
  string(HEX "${QUILLO_${secret}}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "char(0x\\1), " QUILLO_${secret}_CHARS "${hex}")
endforeach()

string(LENGTH "${QUILLO_BUNDLE_KEY}" bundle_key_bytes)
if(NOT bundle_key_bytes EQUAL 16 AND NOT bundle_key_bytes EQUAL 24 AND NOT bundle_key_bytes EQUAL 32)
  message(FATAL_ERROR "QUILLO_BUNDLE_KEY must be 16, 24 or 32 bytes long")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSecrets.h.in
               ${CMAKE_BINARY_DIR}/generated/engine/BuildSecrets.h @ONLY)
add_library(quillo_build_secrets INTERFACE)
target_include_directories(quillo_build_secrets INTERFACE ${CMAKE_BINARY_DIR}/generated)
