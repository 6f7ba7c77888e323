// Expands a template for one name and prints the result, so that real
// interpreters and parsers can be given what a drop would write.
// Usage: expand_tool windows|posix TEMPLATE NAME [COUNT]
// Exit status 0 with the expansion on standard output, 3 when a quoted form
// refuses the name, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ExpandTemplate.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (std::strcmp(argv[1], "windows") != 0 && std::strcmp(argv[1], "posix") != 0)) {
        std::fprintf(stderr, "usage: %s windows|posix TEMPLATE NAME [COUNT]\n", argv[0]);
        return 2;
    }
    const NameRules rules = std::strcmp(argv[1], "windows") == 0 ? NameRules::Windows : NameRules::Posix;
    FileNameParts parts;
    parts.m_szFullName = argv[3];
    SplitFullName(parts, rules);
    std::string out;
    if (!ExpandTemplate(argv[2], parts, argc == 5 ? std::atoi(argv[4]) : 1, out, rules)) return 3;
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
