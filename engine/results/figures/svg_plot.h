#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ortolan::figures {

// What a finished figure is called: `id` makes the element ids of its
// inline <svg> unique in the page, `title` is its text alternative.
struct FigureName {
    std::string id;
    std::string title;
};

// True when PLplot's SVG driver can be loaded. Without it PLplot would end
// the process at plinit, so every figure is drawn only after this check.
bool svgDeviceAvailable();

// One PLplot stream that draws a figure of width x height points as SVG
// into memory (an open_memstream file: no temporary file). The stream is
// made on construction and ended by finish() or the destructor, and the
// stream that was current before is made current again.
//
// PLplot keeps its streams in process-wide state and is not thread-safe:
// draw figures from one thread at a time (the engine draws its report once,
// from its main thread). Nothing else of ours is shared between figures.
class SvgPlot {
public:
    SvgPlot(int width, int height);
    ~SvgPlot();
    SvgPlot(const SvgPlot&) = delete;
    SvgPlot& operator=(const SvgPlot&) = delete;

    // Wraps what is drawn until endGroup() in <g data-role="role">, so that
    // the parts of a figure can be told apart in its SVG. Call between
    // complete PLplot calls, after the page has begun (pladv).
    void beginGroup(std::string_view role);
    void endGroup();

    // Ends the stream and returns the figure as an inline <svg> element
    // whose <title> child holds `name.title`.
    std::string finish(const FigureName& name);

private:
    void end();

    int previousStream_ = 0;
    int stream_ = -1;
    std::FILE* file_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    bool initialised_ = false;
};

}  // namespace ortolan::figures
