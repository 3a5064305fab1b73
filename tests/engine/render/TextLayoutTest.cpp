/*
 * Lays short strings out with a real DejaVu Sans face and checks the glyphs, line counts and link
 * boxes that LayoutText reports, plus the text that StripRichText leaves. The fixture loads the
 * font and a size 20 style. Tests then change that style step by step, so a later call in a test
 * sees the changes made before it. Glyph sizes depend on the font, so many checks compare two
 * layouts or allow a few pixels instead of naming exact positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto regular = Font::FromFile(std::string(kFontDir) + "DejaVuSans.ttf");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // font.
        ASSERT_TRUE(regular.has_value()) << regular.error().message;
        font = *regular;
        style.font = font;
        style.fontSize = 20;
    }

    // Takes the largest x plus width over the placed glyphs, so it measures drawn pixels and not
    // the pen advance. A glyph at x 10 that is 8 wide gives 18, and a result without glyphs gives
    // 0.
    static int Right(const TextLayoutResult& r) {
        int right = 0;
        for (const PlacedGlyph& g : r.glyphs) right = std::max(right, g.x + g.source.width);
        return right;
    }

    std::shared_ptr<Font> font;
    // gtest builds a new fixture object for each test, so style changes do not carry over to the
    // next one.
    TextStyle style;
};

TEST_F(TextLayoutTest, WrapsAtBlanksAndAligns) {
    auto one = LayoutText("alpha beta gamma", style, 1000, 100);
    EXPECT_EQ(one.lineCount, 1);
    auto wrapped = LayoutText("alpha beta gamma", style, 80, 100);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_LE(Right(wrapped), 80);
    // The preferred width is that of the unwrapped text, so it must not shrink when a narrow box
    // forces three lines.
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, one.preferredWidth);
    // A word longer than the box is cut between letters rather than overflowing.
    auto longWord = LayoutText("abcdefghijklmnop", style, 50, 100);
    EXPECT_GT(longWord.lineCount, 2);
    EXPECT_LE(Right(longWord), 50);

    style.wordWrap = false;
    EXPECT_EQ(LayoutText("alpha beta gamma", style, 80, 100).lineCount, 1);
    // With wrapping off, newlines still break lines, and the empty one counts: "a", "b", "" and
    // "c" make 4.
    EXPECT_EQ(LayoutText("a\nb\n\nc", style, 80, 100).lineCount, 4);

    style.alignment = TextAnchor::MiddleRight;
    auto right = LayoutText("ab", style, 200, 100);
    EXPECT_NEAR(Right(right), 200, 3);
    int top = right.glyphs.front().y, bottom = top + right.glyphs.front().source.height;
    // The box is 100 high, so its middle is 50. The ink of a letter is not centred within its
    // line, hence the tolerance of 6.
    EXPECT_NEAR((top + bottom) / 2.0, 50, 6);
}

TEST_F(TextLayoutTest, RichTextTags) {
    auto plain = LayoutText("ab", style, 500, 100);
    // The tag carries alpha as its last two digits: 0x80 is 128. The closing tag must bring back
    // the style's own colour for the third glyph.
    auto colored = LayoutText("a<color=#FF000080>b</color>a", style, 500, 100);
    ASSERT_EQ(colored.glyphs.size(), 3u);
    EXPECT_EQ(colored.glyphs[0].color, style.color);
    EXPECT_EQ(colored.glyphs[1].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(colored.glyphs[2].color, style.color);
    // A tag left open applies up to the end of the text, and a named colour is fully opaque.
    EXPECT_EQ(LayoutText("<color=red>x", style, 500, 100).glyphs[0].color,
              (Color32{255, 0, 0, 255}));

    auto big = LayoutText("<size=40>a</size>a", style, 500, 100, 1.0f);
    ASSERT_EQ(big.glyphs.size(), 2u);
    // Size 40 against the style's 20 is nominally twice the height. Asking for more than one and a
    // half times leaves room for rounding to whole pixels.
    EXPECT_GT(big.glyphs[0].source.height, big.glyphs[1].source.height * 3 / 2);
    // A percentage is relative to the style's size, so 50% of 20 gives 10.
    auto half = LayoutText("<size=50%>a", style, 500, 100);
    EXPECT_LT(half.glyphs[0].source.height, plain.glyphs[0].source.height);

    EXPECT_EQ(StripRichText("<uppercase>ab</uppercase>c <b>d</b><cspace=2>e</cspace>"), "ABc de");
    // Tags we do not know, and tags whose value does not parse, are text.
    EXPECT_EQ(StripRichText("<i>x</i><color=nope>y"), "<i>x</i><color=nope>y");
    style.richText = false;
    // With rich text off the tags are drawn as typed: 3 + 1 + 4 characters make 8 glyphs.
    EXPECT_EQ(LayoutText("<b>x</b>", style, 500, 100).glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, BoldUsesTheBoldFaceWhenGiven) {
    // Has to be laid out before SetBoldFace, because style.font is the same Font object and would
    // use the bold face from then on.
    auto synthetic = LayoutText("<b>m</b>", style, 500, 100);
    auto bold = Font::FromFile(std::string(kFontDir) + "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(bold.has_value());
    font->SetBoldFace(*bold);
    auto real = LayoutText("<b>m</b>m", style, 500, 100);
    ASSERT_EQ(real.glyphs.size(), 2u);
    EXPECT_EQ(real.glyphs[0].font, bold->get());
    EXPECT_EQ(real.glyphs[1].font, font.get());
    EXPECT_EQ(synthetic.glyphs[0].font, font.get());
}

TEST_F(TextLayoutTest, CharacterSpacingAndLineHeight) {
    auto plain = LayoutText("aaaa", style, 500, 300);
    auto spaced = LayoutText("<cspace=5>aaaa</cspace>", style, 500, 300);
    // Four letters have three gaps between them, so 3 * 5 = 15. Spacing after the last letter does
    // not move any drawn edge.
    EXPECT_EQ(Right(spaced) - Right(plain), 15);
    auto lines = LayoutText("a\na", style, 500, 300);
    auto tall = LayoutText("<line-height=60>a\na", style, 500, 300);
    EXPECT_EQ(tall.glyphs[1].y - tall.glyphs[0].y, 60);
    // The natural line step at this size is below 60, so the 60 above can only come from the tag.
    EXPECT_LT(lines.glyphs[1].y - lines.glyphs[0].y, 60);
}

TEST_F(TextLayoutTest, LinkUnderAPoint) {
    auto r = LayoutText(
        "Read the <link=\"https://example.org/terms\">terms</link> and "
        "<link=privacy>privacy</link>.",
        style, 1000, 100);
    ASSERT_EQ(r.links.size(), 2u);
    EXPECT_EQ(r.links[0].id, "https://example.org/terms");
    EXPECT_EQ(r.links[0].text, "terms");
    EXPECT_EQ(r.links[1].id, "privacy");
    ASSERT_EQ(r.links[0].boxes.size(), 1u);
    const RectInt& box = r.links[0].boxes[0];
    EXPECT_EQ(r.FindLink(box.x + 1.0f, box.y + box.height / 2.0f), 0);
    const RectInt& second = r.links[1].boxes[0];
    EXPECT_EQ(r.FindLink(second.x + second.width / 2.0f, second.y + 2.0f), 1);
    // x = 2 lies in the first word, left of both links, at the height of the first link's box.
    EXPECT_EQ(r.FindLink(2, box.y + box.height / 2.0f), -1);  // on "Read"
    EXPECT_EQ(r.FindLink(box.x + 1.0f, box.YMax() + 5.0f), -1);

    // A link broken over two lines has a box on each.
    auto wrapped = LayoutText("x <link=a>one two</link>", style, 60, 100);
    ASSERT_EQ(wrapped.links.size(), 1u);
    EXPECT_EQ(wrapped.links[0].boxes.size(), 2u);
}

TEST_F(TextLayoutTest, TruncateAndEllipsisKeepWhatFits) {
    const char* text = "one two three four five six";
    // The default overflow mode keeps the lines that run past the box height, which gives the two
    // modes below something to cut.
    auto all = LayoutText(text, style, 60, 50);
    EXPECT_GT(all.lineCount, 2);
    style.overflow = TextOverflow::Truncate;
    auto cut = LayoutText(text, style, 60, 50);
    EXPECT_EQ(cut.lineCount, 2);
    // The half pixel of slack allows for fractional line heights.
    EXPECT_LE(cut.preferredHeight, 50.5f);
    style.overflow = TextOverflow::Ellipsis;
    auto dots = LayoutText(text, style, 60, 50);
    EXPECT_EQ(dots.lineCount, 2);
    EXPECT_LE(Right(dots), 60);
    // Bad UTF-8 does not stop layout.
    EXPECT_FALSE(LayoutText("a\xff\xfe"
                            "b\xe2\x82",
                            style, 500, 100)
                     .glyphs.empty());
}

}  // namespace
}  // namespace engine
