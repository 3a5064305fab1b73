// The stores open a new file object, and so derive a PBKDF2 key, for every file they open; a
// fuzzer opening thousands of files a second would spend nearly all its time in the derivation.
// Linked into the store fuzzers, this definition takes the place of libcrypto's: each key is
// derived once by libcrypto itself and remembered, so every input still runs the real stores.
//
// Built with QUILLO_FUZZ_KDF_ROUNDS, it also derives with that many rounds only. Keys then differ
// from the app's, which is fine for a fuzzer that writes every file it reads in the same process,
// and a file opened where none exists (a new random salt each time) costs no full derivation.
//
// QUILLO_FUZZ_FULL_KDF=1 derives every time with the rounds asked for, as the app does.
#include <dlfcn.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace {

using Pbkdf2 = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int,
                       unsigned char*);

// Enough for every store's salt and a few foreign ones; the oldest goes first.
constexpr std::size_t kRemembered = 64;

Pbkdf2 Real() {
    static const Pbkdf2 real = [] {
        auto found = reinterpret_cast<Pbkdf2>(::dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC"));
        if (found == nullptr) __builtin_trap();
        return found;
    }();
    return real;
}

}  // namespace

extern "C" int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt,
                                 int saltlen, int iter, const EVP_MD* digest, int keylen,
                                 unsigned char* out) {
    static const bool full = std::getenv("QUILLO_FUZZ_FULL_KDF") != nullptr;
    if (full || passlen < 0 || saltlen < 0 || keylen < 0)
        return Real()(pass, passlen, salt, saltlen, iter, digest, keylen, out);
#ifdef QUILLO_FUZZ_KDF_ROUNDS
    iter = std::min(iter, QUILLO_FUZZ_KDF_ROUNDS);
#endif

    std::string question(pass, static_cast<std::size_t>(passlen));
    question.push_back('\0');
    question.append(reinterpret_cast<const char*>(salt), static_cast<std::size_t>(saltlen));
    question += '\0' + std::to_string(iter) + '\0' + EVP_MD_get0_name(digest) + '\0' +
                std::to_string(keylen);

    static std::mutex mutex;
    static std::deque<std::pair<std::string, std::string>> remembered;
    {
        std::lock_guard lock(mutex);
        for (const auto& [asked, key] : remembered) {
            if (asked != question) continue;
            std::memcpy(out, key.data(), key.size());
            return 1;
        }
    }
    const int ok = Real()(pass, passlen, salt, saltlen, iter, digest, keylen, out);
    if (ok != 1) return ok;
    std::lock_guard lock(mutex);
    if (remembered.size() == kRemembered) remembered.pop_front();
    remembered.emplace_back(std::move(question), std::string(reinterpret_cast<const char*>(out),
                                                             static_cast<std::size_t>(keylen)));
    return ok;
}
