/*
 * Feeds a sample plot to inlineSvg and marked-up text to escapeMarkup, and checks how the results
 * would sit in an HTML page. The checks search for exact substrings, so a change of attribute
 * order or spacing in the output fails them even where the drawing stays the same. Broken input is
 * tested apart from the sample, since it must still give a whole element.
 */
#include "engine/results/figures/inline_svg.h"

#include <gtest/gtest.h>

namespace ortolan::figures {
namespace {

// The shape of what PLplot's SVG driver writes: a declaration, a document
// type, a root with sizes in points, clip paths referred to by id.
constexpr std::string_view PLPLOT_OUTPUT = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN"
        "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg
  xmlns="http://www.w3.org/2000/svg"
  xmlns:xlink="http://www.w3.org/1999/xlink"
  version="1.1"
  width="640pt"
  height="380pt"
  viewBox="0 0 640 380"
  >
  <g
    transform="matrix(1 0 0 -1 0 380)"
    >
    <clipPath
      id="text-clipping0"
      >
      <polygon
        points="0.0,0.0 640.0,380.0"
        />
    </clipPath>
    <g
      clip-path="url(#text-clipping0)"
      >
      <text
        xml:space="preserve"
><tspan font-family="sans-serif">&#x4e;&#x20;&#x20;&#x31;</tspan></text>
    </g>
  </g>
</svg>
)svg";

TEST(InlineSvg, BecomesAnElementWithItsTitleAndIdsOfItsOwn) {
    const std::string svg = inlineSvg(PLPLOT_OUTPUT, {"task-2-figure-1", "Profile of <null> & \"M(o)\""});
    EXPECT_EQ(svg.find("<?xml"), std::string::npos);
    EXPECT_EQ(svg.find("DOCTYPE"), std::string::npos);
    // rfind from position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << svg.substr(0, 80);
    // The unit goes: 640pt becomes 640, the same number as in the viewBox.
    EXPECT_NE(svg.find(R"(viewBox="0 0 640 380" width="640" height="380")"), std::string::npos);
    EXPECT_NE(svg.find(R"(role="img" id="task-2-figure-1" aria-labelledby="task-2-figure-1-title")"),
              std::string::npos);
    // The title is the first child, escaped.
    EXPECT_NE(svg.find(">\n<title id=\"task-2-figure-1-title\">Profile of &lt;null&gt; &amp; &quot;M(o)&quot;</title>"),
              std::string::npos);
    EXPECT_NE(svg.find(R"(id="task-2-figure-1-text-clipping0")"), std::string::npos);
    // The reference must take the same prefix as the id it points to, or the clip path would no
    // longer be found.
    EXPECT_NE(svg.find(R"q(clip-path="url(#task-2-figure-1-text-clipping0)")q"), std::string::npos);
    EXPECT_EQ(svg.find("\"text-clipping0\""), std::string::npos);
    // Whitespace in tags folds; the text's content is untouched.
    EXPECT_NE(svg.find(R"(<clipPath id="task-2-figure-1-text-clipping0" >)"), std::string::npos);
    EXPECT_NE(svg.find(R"(&#x4e;&#x20;&#x20;&#x31;</tspan>)"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
    // The first end tag is also the last, so there is just one, and the sample's final newline is
    // gone.
    EXPECT_EQ(svg.find("</svg>"), svg.size() - 6);
}

TEST(InlineSvg, AnythingElseStillGivesATitledElement) {
    // Nothing at all, a start tag cut short, and an end tag without a start.
    for (std::string_view input : {std::string_view(), std::string_view("<svg"), std::string_view("garbage </svg>")}) {
        const std::string svg = inlineSvg(input, {"f", "T"});
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << input;
        EXPECT_NE(svg.find("<title id=\"f-title\">T</title>"), std::string::npos) << input;
        EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>") << input;
    }
}

TEST(EscapeMarkup, EscapesTheFiveSpecialCharacters) {
    EXPECT_EQ(escapeMarkup(R"(a<b>&"c"'d')"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(escapeMarkup("plain M(o) 1.92"), "plain M(o) 1.92");
}

}  // namespace
}  // namespace ortolan::figures
