// main() of every end-to-end test program: GoogleTest's flags, then the harness's (Options.h),
// and the code page the registration asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Options.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    e2e::ParseOptions(&argc, argv);
    // The code page run-under-wine.sh was asked for (TARNIX_E2E_EXPECT_ACP, set by the CMake
    // registration): without this, a locale that Wine did not take would silently run a
    // code page 932 registration in 1252 and skip its rows.
    if (const char* expected = std::getenv("TARNIX_E2E_EXPECT_ACP");
        expected && GetACP() != static_cast<UINT>(std::atoi(expected))) {
        std::fprintf(stderr, "The code page is %u, not the %s the registration asked for.\n", GetACP(), expected);
        return 1;
    }
    return RUN_ALL_TESTS();
}
