// discmenu-page DIR [OUTPUT]: writes DIR/menu.html (or OUTPUT, "-" for the standard
// output), the menu of the disc in DIR as a web page for the systems that cannot run the
// menu. What the page cannot show as the menu would is said on the standard error.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "disc_host.h"
#include "page/html.h"

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Through a file beside it, renamed at the end: never half a page under the final name.
bool WriteFile(const std::string& path, const std::string& text)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::remove(partial.c_str());
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string directory = argc > 1 ? argv[1] : "";
    if (argc < 2 || argc > 3 || directory == "--help" || directory == "-h") {
        std::cerr << "usage: discmenu-page DIR [OUTPUT]\n"
                     "Writes DIR/menu.html (or OUTPUT; - for the standard output): the menu of the disc in DIR\n"
                     "as a web page, for the computers and tablets that cannot run the menu.\n";
        return 64;
    }
    if (!IsDirectory(directory)) {
        std::cerr << "discmenu-page: " << directory << " is not a folder\n";
        return 64;
    }
    discmenu::DiscHost host(discmenu::AbsoluteDirectory(directory));
    const discmenu::page::MenuPage page = discmenu::page::ReadPage(host);
    for (const std::string& warning : page.Warnings) std::cerr << "discmenu-page: warning: " << warning << '\n';

    const std::string html = discmenu::page::RenderPage(page);
    const std::string output = argc == 3 ? argv[2] : directory + "/menu.html";
    if (output == "-") {
        std::cout << html;
        return std::cout.flush() ? 0 : 1;
    }
    if (!WriteFile(output, html)) {
        std::cerr << "discmenu-page: cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
