#pragma once
// Reading a PDF back with poppler: pdfinfo's fields, pdftotext's text and a
// greyscale page rendered by pdftoppm.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// Standard output of a shell command; its exit status when asked for.
inline std::string command_output(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// One field of pdfinfo's report, or "(no Field)".
inline std::string pdf_info(const std::string& pdf, const std::string& field) {
    std::istringstream in(command_output("pdfinfo '" + pdf + "' 2>&1"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) != 0) continue;
        const auto start = line.find_first_not_of(' ', field.size() + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return "(no " + field + ")";
}

inline std::string pdf_text(const std::string& pdf) {
    return command_output("pdftotext '" + pdf + "' - 2>&1");
}

// A page as 8-bit grey, one pixel a point at 72 dpi.
struct TGrayPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Pixels darker than mid grey in the box from (x0, y0) to (x1, y1), inclusive,
    // clipped to the page.
    int dark_pixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x)
                n += at(x, y) < 128;
        return n;
    }
};

// The first page of the PDF at dpi dots per inch; empty when it cannot be read.
inline TGrayPage render_first_page(const std::string& pdf, const std::string& stem, int dpi) {
    command_output("pdftoppm -f 1 -l 1 -r " + std::to_string(dpi) + " -gray -singlefile '" + pdf +
                   "' '" + stem + "'");
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    TGrayPage g;
    in >> magic >> g.width >> g.height >> maxval;
    in.get();
    if (magic != "P5" || maxval != 255 || g.width <= 0 || g.height <= 0) return {};
    g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    in.read(reinterpret_cast<char*>(g.pixels.data()),
            static_cast<std::streamsize>(g.pixels.size()));
    return in ? g : TGrayPage{};
}
