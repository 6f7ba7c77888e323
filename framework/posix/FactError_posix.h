// An errno value as a FactFailure: its kind and the system's own words for it.
#pragma once
#include <cerrno>
#include <cstring>
#include <string>

#include "framework/FileStatus.h"

inline std::string SystemWords(int error) {
    char buffer[256] = {};
    // The GNU strerror_r returns its text, which need not be in buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

inline FactError FactErrorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FactError::Missing;
    case EACCES:
    case EPERM: return FactError::Denied;
    default: return FactError::Unreadable;
    }
}

// Sets why from error (with prefix before the system's words, if any) and returns false.
inline bool FailWith(int error, FactFailure& why, const std::string& prefix = {}) {
    why.kind = FactErrorOf(error);
    why.detail = prefix + SystemWords(error);
    return false;
}
