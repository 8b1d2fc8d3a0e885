// vantor-langbuild: writes the program's language files from their UTF-8
// sources, in the format the program reads (UTF-16LE with a byte-order mark).
//
//   vantor-langbuild language SOURCE.txt OUTPUT.txt
//   vantor-langbuild selector VALUE OUTPUT.ini
//
// A malformed source line fails the build with "file:line: reason".
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "tools/langbuild/lang_source.h"

namespace {

int usage() {
    std::fputs(
        "usage: vantor-langbuild language SOURCE OUTPUT\n"
        "       vantor-langbuild selector VALUE OUTPUT\n",
        stderr);
    return 2;
}

bool writeFile(const std::string& path, const std::u16string& text) {
    vantor::CStdioFileEx file;
    if (!file.Open(path, vantor::CStdioFileEx::kOpenForWrite))
        return false;
    file.WriteString(text);
    return file.Close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return usage();
    const std::string mode = argv[1];
    const std::string output = argv[3];
    std::u16string text;
    if (mode == "language") {
        const std::string source = argv[2];
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read the language source\n", source.c_str());
            return 1;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto parsed = vantor::langbuild::parseLanguageSource(bytes.str(), source);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            return 1;
        }
        text = vantor::langbuild::languageFileText(parsed.entries);
    } else if (mode == "selector") {
        text = vantor::langbuild::languageSelectorText(vantor::fromUtf8(argv[2]));
    } else {
        return usage();
    }
    if (!writeFile(output, text)) {
        std::fprintf(stderr, "%s: cannot write the language file\n", output.c_str());
        return 1;
    }
    return 0;
}
