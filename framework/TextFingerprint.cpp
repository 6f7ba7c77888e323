// The fingerprint: xxHash's XXH3 with its default secret and seed, so that the
// pieces added and one whole text give the same value.
#include "framework/TextFingerprint.h"

// Resetting with the default secret cannot fail.
TextFingerprint::TextFingerprint() { XXH3_64bits_reset(&m_state); }

// Fails only on a null state or null data with a length, neither of which a view here holds.
void TextFingerprint::Add(std::string_view text) { XXH3_64bits_update(&m_state, text.data(), text.size()); }

std::uint64_t TextFingerprint::Value() const { return XXH3_64bits_digest(&m_state); }

std::uint64_t TextFingerprint::Of(std::string_view text) { return XXH3_64bits(text.data(), text.size()); }
