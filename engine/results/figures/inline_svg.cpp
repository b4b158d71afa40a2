#include "engine/results/figures/inline_svg.h"

namespace ortolan::figures {
namespace {

// The value of attribute `key` in a start tag, or "" when it is absent.
std::string_view attribute(std::string_view tag, std::string_view key) {
    const std::string marker = std::string(key) + "=\"";
    std::size_t at = 0;
    while ((at = tag.find(marker, at)) != std::string_view::npos) {
        const bool wordStart = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t';
        const std::size_t begin = at + marker.size();
        const std::size_t end = tag.find('"', begin);
        if (end == std::string_view::npos) return {};
        if (wordStart) return tag.substr(begin, end - begin);
        at = end;
    }
    return {};
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Copies the inside of the root element, prefixing ids and references to
// them. Whitespace inside a tag folds to one blank; between tags, a run of
// whitespace that holds a line break becomes one line break (PLplot writes
// every character of a text as an entity, so no text content is touched).
void copyBody(std::string_view body, const std::string& prefix, std::string& out) {
    bool inTag = false;
    for (std::size_t i = 0; i < body.size();) {
        if (isSpace(body[i])) {
            const std::size_t start = i;
            while (i < body.size() && isSpace(body[i])) ++i;
            const std::string_view run = body.substr(start, i - start);
            if (inTag) {
                out += ' ';
            } else {
                out += run.find('\n') == std::string_view::npos ? std::string(run) : std::string("\n");
            }
            continue;
        }
        if (inTag && body.compare(i, 4, "id=\"") == 0 && i > 0 && isSpace(body[i - 1])) {
            out += "id=\"" + prefix + "-";
            i += 4;
        } else if (body.compare(i, 5, "url(#") == 0) {
            out += "url(#" + prefix + "-";
            i += 5;
        } else if (inTag && body.compare(i, 7, "href=\"#") == 0) {
            out += "href=\"#" + prefix + "-";
            i += 7;
        } else {
            if (body[i] == '<') inTag = true;
            if (body[i] == '>') inTag = false;
            out += body[i];
            ++i;
        }
    }
}

}  // namespace

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string inlineSvg(std::string_view document, const FigureName& name) {
    const std::string id = escapeMarkup(name.id);
    std::string viewBox = "0 0 0 0";
    std::string_view body;
    const std::size_t root = document.find("<svg");
    const std::size_t rootEnd = root == std::string_view::npos ? root : document.find('>', root);
    if (rootEnd != std::string_view::npos) {
        const std::string_view tag = document.substr(root, rootEnd - root);
        if (const auto box = attribute(tag, "viewBox"); !box.empty()) viewBox = std::string(box);
        const std::size_t close = document.rfind("</svg>");
        if (close != std::string_view::npos && close > rootEnd)
            body = document.substr(rootEnd + 1, close - rootEnd - 1);
    }
    // The view box is "0 0 width height"; its last two numbers size the figure.
    std::string width = "0", height = "0";
    if (const std::size_t last = viewBox.rfind(' '); last != std::string::npos) {
        height = viewBox.substr(last + 1);
        const std::size_t before = viewBox.rfind(' ', last - 1);
        if (before != std::string::npos) width = viewBox.substr(before + 1, last - before - 1);
    }

    std::string out;
    out.reserve(body.size() + 512);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"figure\" role=\"img\" id=\"" + id +
           "\" aria-labelledby=\"" + id + "-title\" viewBox=\"" + escapeMarkup(viewBox) + "\" width=\"" +
           escapeMarkup(width) + "\" height=\"" + escapeMarkup(height) + "\">\n";
    out += "<title id=\"" + id + "-title\">" + escapeMarkup(name.title) + "</title>";
    copyBody(body, id, out);
    out += "</svg>";
    return out;
}

}  // namespace ortolan::figures
