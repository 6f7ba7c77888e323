// Win32 back end: code page facts.
#include "framework/win32/Win32.h"

#include "framework/System.h"

LeadBytes AfxGetLeadBytes() {
    return LeadBytes::FromPredicate([](unsigned char b) { return ::IsDBCSLeadByte(b) != FALSE; });
}

char AfxPathSeparator() { return '\\'; }
