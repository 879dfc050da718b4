#include "backup/Sha256.h"

#include <algorithm>
#include <array>

#ifdef _WIN32
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace gildmere {

namespace {

std::string hexOf(std::span<const std::uint8_t> digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace

#ifdef _WIN32

struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    if (BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0 ||
        BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0) != 0)
        state_->failed = true;
}

Sha256::~Sha256() {
    if (state_->hash) BCryptDestroyHash(state_->hash);
    if (state_->algorithm) BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

void Sha256::add(std::span<const std::uint8_t> bytes) {
    while (!state_->failed && !bytes.empty()) {
        const ULONG n = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes.data()), n, 0) != 0) state_->failed = true;
        bytes = bytes.subspan(n);
    }
}

std::string Sha256::hex() {
    std::array<std::uint8_t, 32> digest{};
    if (state_->failed || BCryptFinishHash(state_->hash, digest.data(), digest.size(), 0) != 0) return {};
    state_->failed = true;
    return hexOf(digest);
}

#else

struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
    bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    state_->ctx = EVP_MD_CTX_new();
    if (!state_->ctx || EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr) != 1) state_->failed = true;
}

Sha256::~Sha256() { EVP_MD_CTX_free(state_->ctx); }

void Sha256::add(std::span<const std::uint8_t> bytes) {
    if (!state_->failed && !bytes.empty() && EVP_DigestUpdate(state_->ctx, bytes.data(), bytes.size()) != 1)
        state_->failed = true;
}

std::string Sha256::hex() {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int n = 0;
    if (state_->failed || EVP_DigestFinal_ex(state_->ctx, digest.data(), &n) != 1 || n != 32) return {};
    state_->failed = true;
    return hexOf(std::span(digest).first(32));
}

#endif

}  // namespace gildmere
