#include "engine/results/figures/svg_plot.h"

#include <plplot.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/results/figures/inline_svg.h"
#include "engine/results/figures/palette.h"

namespace ortolan::figures {

bool svgDeviceAvailable() {
    // plgDevs fills arrays the caller provides; 64 entries hold every
    // driver Debian ships.
    std::vector<const char*> menus(64), names(64);
    const char** menu = menus.data();
    const char** name = names.data();
    int count = static_cast<int>(names.size());
    plgDevs(&menu, &name, &count);
    for (int i = 0; i < count; ++i) {
        if (name[i] != nullptr && std::strcmp(name[i], "svg") == 0) return true;
    }
    return false;
}

SvgPlot::SvgPlot(int width, int height) {
    file_ = open_memstream(&buffer_, &size_);
    if (file_ == nullptr) throw std::bad_alloc();
    PLINT previous = 0;
    plgstrm(&previous);
    previousStream_ = previous;
    PLINT stream = 0;
    plmkstrm(&stream);
    stream_ = stream;

    plsdev("svg");
    plsfile(file_);
    plspage(0.0, 0.0, width, height, 0, 0);
    std::array<PLINT, PALETTE.size()> r{}, g{}, b{};
    for (std::size_t i = 0; i < PALETTE.size(); ++i) {
        r[i] = PALETTE[i].r;
        g[i] = PALETTE[i].g;
        b[i] = PALETTE[i].b;
    }
    plscmap0(r.data(), g.data(), b.data(), static_cast<PLINT>(PALETTE.size()));
    plinit();
    initialised_ = true;
    pladv(0);
}

SvgPlot::~SvgPlot() {
    end();
    std::free(buffer_);
}

void SvgPlot::beginGroup(std::string_view role) {
    // PLplot writes to the same FILE*, so this text lands between the
    // elements of the calls before and after it.
    std::fprintf(file_, "<g data-role=\"%.*s\">\n", static_cast<int>(role.size()), role.data());
}

void SvgPlot::endGroup() { std::fputs("</g>\n", file_); }

void SvgPlot::end() {
    if (stream_ < 0) return;
    plsstrm(stream_);
    plend1();  // an initialised stream closes its output file itself
    if (!initialised_) std::fclose(file_);
    file_ = nullptr;
    plsstrm(previousStream_);
    stream_ = -1;
}

std::string SvgPlot::finish(const FigureName& name) {
    end();
    return inlineSvg(std::string_view(buffer_ == nullptr ? "" : buffer_, size_), name);
}

}  // namespace ortolan::figures
