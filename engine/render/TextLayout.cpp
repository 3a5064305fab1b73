/*
 * Turns marked-up UTF-8 into glyphs placed on whole pixels. The parser flattens the text into one
 * StyledChar per code point, carrying the style in force there, and gathers the links. Layouter
 * breaks that array into Lines, which are index ranges into it, and measures them. LayoutText
 * drives both: parse, break, stack baselines, cut to the box, then align and place. Cutting needs
 * the baselines, and alignment needs the final widths and height, so the order is fixed. Layouter
 * refers to the same array LayoutText edits, so its measurements follow those edits.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// One code point with its style already resolved to pixels. link indexes Parsed::links, or is -1
// outside a link. lineHeight is a pixel height from 0 up, -1 for the font's own, and -2 or less
// for a percentage that Measure resolves.
struct StyledChar {
    char32_t cp;
    int size;
    bool bold;
    Color32 color;
    int link;
    float cspace;
    float lineHeight;  // < 0: the font's own
};

// Halves go up for either sign, 2.5 to 3 and -2.5 to -2, so positions left of or above the box
// round the same way as those inside it.
int RoundToInt(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD so bad text never stops layout.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The top bits of the lead byte give the number of continuation bytes; -1 marks a byte that
    // cannot start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra == 0) return ++i, c;
    // A bad lead byte or a sequence cut off by the end of the text consumes one byte. i moves
    // forward on every path, which is what lets the loop in Run end.
    if (extra < 0 || i + extra >= s.size()) return ++i, 0xFFFD;
    // The shifted mask keeps the payload bits of the lead byte: 0xE2 has extra 2, so 0xE2 & 0x0F
    // leaves 2.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Picks the shortest form that holds the value: U+2026 takes the three-byte branch and becomes E2
// 80 A6.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Covers ASCII and the Latin-1 letters whose capitals sit 32 below them, such as 0xE9 to 0xC9. The
// division sign 0xF7 is skipped, and 0xFF stays because its capital lies outside Latin-1. Other
// code points pass through unchanged.
char32_t ToUpper(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
    return cp;
}

// std::from_chars rejects a leading plus, so it is stripped first. The number must use up the
// whole string: "12px" gives nullopt, which makes the tag show as text.
std::optional<float> ParseNumber(std::string_view s) {
    while (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Accepts a lower-case name from the table or # with 3, 4, 6 or 8 hex digits in either case; any
// other length or digit gives nullopt.
std::optional<Color32> ParseColor(std::string_view v) {
    static const std::pair<std::string_view, Color32> kNamed[] = {
        {"red", {255, 0, 0, 255}},      {"green", {0, 255, 0, 255}},
        {"blue", {0, 0, 255, 255}},     {"white", {255, 255, 255, 255}},
        {"black", {0, 0, 0, 255}},      {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}},
    };
    for (auto& [name, c] : kNamed) {
        if (v == name) return c;
    }
    if (v.empty() || v[0] != '#') return std::nullopt;
    v.remove_prefix(1);
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::uint8_t parts[4] = {0, 0, 0, 255};
    if (v.size() == 3 || v.size() == 4) {
        for (size_t k = 0; k < v.size(); ++k) {
            int h = hex(v[k]);
            if (h < 0) return std::nullopt;
            // h * 17 repeats the digit, as in 0x8 to 0x88: #f80 gives 255, 136, 0, and alpha keeps
            // its preset 255.
            parts[k] = static_cast<std::uint8_t>(h * 17);
        }
    } else if (v.size() == 6 || v.size() == 8) {
        for (size_t k = 0; k < v.size(); k += 2) {
            int hi = hex(v[k]), lo = hex(v[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[k / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
    } else {
        return std::nullopt;
    }
    return Color32{parts[0], parts[1], parts[2], parts[3]};
}

struct Parsed {
    std::vector<StyledChar> chars;
    std::vector<TextLink> links;
};

// Rich-text state machine: each tag pushes a value its closing tag pops; a tag we do not
// know, or one whose value does not parse, is shown as text.
class RichTextParser {
public:
    // The first entry of each stack is the base style. Pop never removes it, so back() is valid
    // throughout the run. The style is held by reference and must outlive the parser.
    RichTextParser(const TextStyle& style, float unitsToPixels)
        : style_(style), unitsToPixels_(unitsToPixels) {
        sizes_.push_back(std::max(1, RoundToInt(style.fontSize)));
        colors_.push_back(style.color);
        cspaces_.push_back(style.characterSpacing);
        lineHeights_.push_back(-1);
    }

    // Moves out_ to the caller, so a parser is good for one run.
    Parsed Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (style_.richText && text[i] == '<') {
                size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // A refused tag emits just its '<' and scanning resumes right after it. In "a < b
            // <b>x</b>" the first '<' pairs with the '>' of <b>, is refused and shown, and <b> is
            // still recognised later.
            Emit(NextCodepoint(text, i));
        }
        return std::move(out_);
    }

private:
    // Dropping '\r' makes "\r\n" a single line break. Link text is recorded after upper-casing, so
    // it matches what is laid out.
    void Emit(char32_t cp) {
        if (cp == '\r') return;
        if (upper_ > 0) cp = ToUpper(cp);
        out_.chars.push_back({cp, sizes_.back(), bold_ > 0, colors_.back(), link_, cspaces_.back(),
                              lineHeights_.back()});
        if (link_ >= 0) AppendUtf8(out_.links[link_].text, cp);
    }

    // Returns true even at the base entry, so a stray closing tag disappears instead of being
    // shown as text.
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.size() > 1) stack.pop_back();
        return true;
    }

    // False means the tag is to be shown as text, so the parser state must be untouched by then:
    // each value is parsed before anything is pushed.
    bool ApplyTag(std::string_view tag) {
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
            // One matching pair of quotes is removed, so link="a", link='a' and link=a give the
            // same id.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
        }
        if (!tag.empty() && tag[0] == '#') {
            auto c = ParseColor(tag);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        // Bold and upper case are counters, so nested tags need as many closings. Stopping at 0
        // keeps a stray closing tag from cancelling a later opening one.
        if (name == "b" && value.empty()) return ++bold_, true;
        if (name == "/b") return bold_ = std::max(0, bold_ - 1), true;
        if ((name == "uppercase" || name == "allcaps") && value.empty()) return ++upper_, true;
        if (name == "/uppercase" || name == "/allcaps")
            return upper_ = std::max(0, upper_ - 1), true;
        if (name == "br" && value.empty()) return Emit('\n'), true;
        if (name == "color") {
            auto c = ParseColor(value);
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (name == "/color") return Pop(colors_);
        if (name == "size") {
            // A percentage refers to the base size, not the enclosing one: with base 36, 50% is 18
            // even inside a larger size. An em value refers to the enclosing size.
            auto px = Length(value, static_cast<float>(sizes_.front()), true);
            if (!px) return false;
            sizes_.push_back(std::max(1, RoundToInt(*px)));
            return true;
        }
        if (name == "/size") return Pop(sizes_);
        if (name == "cspace") {
            auto px = Length(value, static_cast<float>(sizes_.back()), false);
            if (!px) return false;
            cspaces_.push_back(*px);
            return true;
        }
        if (name == "/cspace") return Pop(cspaces_);
        if (name == "line-height") {
            auto px = Length(value, -1, false);
            if (!px) return false;
            lineHeights_.push_back(*px);
            return true;
        }
        if (name == "/line-height") return Pop(lineHeights_);
        if (name == "link") {
            // Links do not nest: a second opening tag takes over the characters that follow, and
            // the closing tag returns to no link at all.
            out_.links.push_back({std::string(value), {}, {}});
            link_ = static_cast<int>(out_.links.size()) - 1;
            return true;
        }
        if (name == "/link") return link_ = -1, true;
        return false;
    }

    // A tag length: units, "N%" of `percentOf` (line heights: of the font's own, marked by
    // -1), "Nem" of the current size, or a signed step from the current size for size tags.
    std::optional<float> Length(std::string_view v, float percentOf, bool signedIsRelative) {
        if (v.empty()) return std::nullopt;
        if (v.back() == '%') {
            auto n = ParseNumber(v.substr(0, v.size() - 1));
            if (!n) return std::nullopt;
            // Line skip depends on the font, which the parser does not consult, so the percentage
            // travels as a number at or below -2, clear of the -1 marker: 150% becomes -3.5.
            if (percentOf < 0) return -2.0f - *n / 100.0f;  // resolved against the font later
            return percentOf * *n / 100.0f;
        }
        if (v.size() > 2 && v.substr(v.size() - 2) == "em") {
            auto n = ParseNumber(v.substr(0, v.size() - 2));
            if (!n) return std::nullopt;
            return *n * static_cast<float>(sizes_.back());
        }
        auto n = ParseNumber(v);
        if (!n) return std::nullopt;
        // The sign is read from v because ParseNumber strips a plus from its own copy. With a
        // current size of 20 and unitsToPixels_ 2, "+4" gives 28 and "-4" gives 12.
        if (signedIsRelative && (v[0] == '+' || v[0] == '-')) {
            return static_cast<float>(sizes_.back()) + *n * unitsToPixels_;
        }
        return *n * unitsToPixels_;
    }

    const TextStyle& style_;
    float unitsToPixels_;
    std::vector<int> sizes_;
    std::vector<Color32> colors_;
    std::vector<float> cspaces_;
    std::vector<float> lineHeights_;
    int bold_ = 0;
    int upper_ = 0;
    int link_ = -1;
    Parsed out_;
};

// The range leaves out the newline or the space the line was broken at. BreakLines sets only begin
// and end; Measure fills in the metrics and width, and LayoutText the baseline.
struct Line {
    size_t begin = 0;
    size_t end = 0;  // exclusive
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    float lineHeight = -1;
    float baseline = 0;
    float width = 0;
};

class Layouter {
public:
    Layouter(const TextStyle& style, std::vector<StyledChar>& chars)
        : style_(style), chars_(chars) {}

    // Falls back to the regular face when there is no bold one and sets synthetic, so that
    // GetGlyph is asked for a bold look. style_.font must not be null; LayoutText returns before
    // building a Layouter without one.
    Font* FaceFor(const StyledChar& c, bool& synthetic) const {
        Font* font = style_.font.get();
        synthetic = false;
        if (c.bold) {
            if (font->BoldFace()) return font->BoldFace().get();
            synthetic = true;
        }
        return font;
    }

    const Font::Glyph& GlyphOf(const StyledChar& c, Font*& owner) const {
        bool synthetic = false;
        owner = FaceFor(c, synthetic);
        return owner->GetGlyph(c.cp, c.size, synthetic);
    }

    // Pen advance of char k after char `prev` on the same line (kerning when both share a face).
    float Advance(size_t k, size_t prev) const {
        const StyledChar& c = chars_[k];
        Font* owner = nullptr;
        float adv = static_cast<float>(GlyphOf(c, owner).advance) + c.cspace;
        if (prev != npos) {
            const StyledChar& p = chars_[prev];
            if (p.size == c.size && p.bold == c.bold) {
                adv += static_cast<float>(owner->Kerning(p.cp, c.cp, c.size));
            }
        }
        return adv;
    }

    // The first character gets no predecessor, so a line never starts with kerning. The width
    // includes the extra spacing after the last counted character.
    float LineWidth(size_t begin, size_t end) const {
        while (end > begin && chars_[end - 1].cp == ' ') --end;  // trailing blanks do not count
        float w = 0;
        for (size_t k = begin; k < end; ++k) w += Advance(k, k == begin ? npos : k - 1);
        return w;
    }

    // Greedy breaking: the pen runs along the line until a character no longer fits, then the line
    // ends at its last space, or in the middle of the word if there is none to use.
    std::vector<Line> BreakLines(float boxWidth) const {
        std::vector<Line> lines;
        size_t begin = 0, lastSpace = npos;
        float pen = 0;
        for (size_t k = 0; k < chars_.size(); ++k) {
            char32_t cp = chars_[k].cp;
            if (cp == '\n') {
                lines.push_back({begin, k});
                begin = k + 1;
                pen = 0;
                lastSpace = npos;
                continue;
            }
            float adv = Advance(k, k == begin ? npos : k - 1);
            // k > begin keeps at least one character on a line, so a box narrower than a glyph
            // still makes progress. Spaces never cause a break; they may hang past the edge, and
            // LineWidth ignores them. The half pixel is slack: a pen reaching 100.5 still fits a
            // box 100 wide.
            if (style_.wordWrap && cp != ' ' && k > begin && pen + adv > boxWidth + 0.5f) {
                size_t next = k;
                // A space at the very start of the line is not used, as breaking there would leave
                // an empty line.
                if (lastSpace != npos && lastSpace > begin) {
                    lines.push_back({begin, lastSpace});
                    next = lastSpace + 1;
                } else {
                    lines.push_back({begin, k});
                }
                begin = next;
                lastSpace = npos;
                pen = 0;
                // The characters carried over are summed again, because the first of them loses
                // its kerning with the character before it.
                for (size_t j = begin; j < k; ++j) pen += Advance(j, j == begin ? npos : j - 1);
                adv = Advance(k, k == begin ? npos : k - 1);
            }
            if (cp == ' ') lastSpace = k;
            pen += adv;
        }
        // Added even when empty, so there is at least one line for LayoutText to index, and a text
        // ending in a newline gets an empty last line.
        lines.push_back({begin, chars_.size()});
        return lines;
    }

    // Ascent and descent are the largest found on the line, while gap and the percentage base come
    // from its first character's size in the regular face. An empty line uses the style's font
    // size and the fallback line height.
    void Measure(Line& line, float fallbackLineHeight) const {
        int baseSize = std::max(1, RoundToInt(style_.fontSize));
        auto metricsOf = [&](int size, bool bold) {
            StyledChar probe{'x', size, bold, {}, -1, 0, -1};
            bool synthetic = false;
            return FaceFor(probe, synthetic)->GetMetrics(size);
        };
        Font::Metrics base =
            metricsOf(line.begin < line.end ? chars_[line.begin].size : baseSize, false);
        line.ascent = base.ascent;
        line.descent = base.descent;
        line.gap = std::max(0, base.lineSkip - base.ascent - base.descent);
        line.lineHeight =
            line.begin < line.end ? chars_[line.begin].lineHeight : fallbackLineHeight;
        for (size_t k = line.begin; k < line.end; ++k) {
            Font::Metrics m = metricsOf(chars_[k].size, chars_[k].bold);
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
        }
        // Undoes the encoding made in Length: -3.5 with a line skip of 40 gives 1.5 * 40 = 60
        // pixels.
        if (line.lineHeight <= -2.0f) {
            // A percentage of the font's own line height.
            line.lineHeight = (-2.0f - line.lineHeight) * static_cast<float>(base.lineSkip);
        }
        line.width = LineWidth(line.begin, line.end);
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    const TextStyle& style_;
    std::vector<StyledChar>& chars_;
};

}  // namespace

// Right and bottom edges are exclusive, so a point on the border of two adjoining boxes belongs to
// one of them. If boxes overlap, the link opened first wins.
int TextLayoutResult::FindLink(float x, float y) const {
    for (size_t i = 0; i < links.size(); ++i) {
        for (const RectInt& r : links[i].boxes) {
            if (x >= r.x && x < r.XMax() && y >= r.y && y < r.YMax()) return static_cast<int>(i);
        }
    }
    return -1;
}

// Runs the parser on a default style, which needs no font. The result therefore keeps its other
// effects: br becomes a newline, upper-casing applies, and unknown tags stay in the text.
std::string StripRichText(std::string_view text) {
    TextStyle style;
    RichTextParser parser(style, 1.0f);
    Parsed parsed = parser.Run(text);
    std::string out;
    for (const StyledChar& c : parsed.chars) AppendUtf8(out, c.cp);
    return out;
}

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, float boxWidth,
                            float boxHeight, float unitsToPixels) {
    TextLayoutResult result;
    // Without a font nothing can be measured, so the result is empty, with no links and a line
    // count of 0.
    if (!style.font) return result;
    RichTextParser parser(style, unitsToPixels);
    Parsed parsed = parser.Run(text);
    result.links = std::move(parsed.links);
    std::vector<StyledChar>& chars = parsed.chars;
    Layouter layouter(style, chars);

    // Preferred width: the widest line when nothing wraps.
    for (size_t begin = 0, k = 0; k <= chars.size(); ++k) {
        // k runs one past the last character so that the final line, which has no newline after
        // it, is measured too.
        if (k == chars.size() || chars[k].cp == '\n') {
            result.preferredWidth = std::max(result.preferredWidth, layouter.LineWidth(begin, k));
            begin = k + 1;
        }
    }

    std::vector<Line> lines = layouter.BreakLines(boxWidth);
    float fallbackLineHeight = chars.empty() ? -1 : chars.back().lineHeight;
    float baseline = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        layouter.Measure(line, fallbackLineHeight);
        // The first baseline sits one ascent below the top; line height and line spacing act only
        // between lines. With ascent 30, descent 8, gap 2 and no extra spacing, the second
        // baseline is 30 + 8 + 30 + 2 = 70. An explicit height of 50 would put it at 80 instead.
        if (i == 0) {
            baseline = static_cast<float>(line.ascent);
        } else if (line.lineHeight >= 0) {
            baseline += line.lineHeight + style.lineSpacing;
        } else {
            const Line& prev = lines[i - 1];
            baseline +=
                static_cast<float>(prev.descent + line.ascent + line.gap) + style.lineSpacing;
        }
        line.baseline = baseline;
    }

    if (style.overflow != TextOverflow::Overflow) {
        // The first line is kept even if it is taller than the box, so lines.back() below stays
        // valid.
        size_t keep = 1;
        while (keep < lines.size() &&
               lines[keep].baseline + static_cast<float>(lines[keep].descent) <= boxHeight + 0.5f) {
            ++keep;
        }
        bool cut = keep < lines.size();
        lines.resize(keep);
        if (style.overflow == TextOverflow::Ellipsis && cut) {
            Line& last = lines.back();
            // The dots copy the style of the character before them. If the line is empty they copy
            // the character at its start, which exists because a later line was cut. Clearing link
            // keeps the dots out of any link box.
            StyledChar dots = last.end > last.begin ? chars[last.end - 1] : chars[last.begin];
            dots.cp = 0x2026;
            dots.link = -1;
            // Inserting shifts the characters behind this point, which only the lines already
            // dropped refer to.
            chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(last.end), dots);
            size_t dotsAt = last.end;
            last.end = dotsAt + 1;
            // Removes the character before the dots until the line fits or the dots stand alone;
            // alone they stay even if wider than the box. The width is then taken again, since
            // alignment below uses it.
            while (dotsAt > last.begin &&
                   layouter.LineWidth(last.begin, last.end) > boxWidth + 0.5f) {
                chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(dotsAt - 1));
                --dotsAt;
                --last.end;
            }
            last.width = layouter.LineWidth(last.begin, last.end);
        }
    }

    const Line& lastLine = lines.back();
    float total = lastLine.baseline + static_cast<float>(lastLine.descent);
    result.preferredHeight = total;
    result.lineCount = static_cast<int>(lines.size());
    // Relies on the order of TextAnchor, three rows of left, center and right: LowerCenter is 7,
    // giving v 2 and h 1.
    int v = static_cast<int>(style.alignment) / 3;
    int h = static_cast<int>(style.alignment) % 3;
    float top = v == 0 ? 0 : v == 1 ? (boxHeight - total) / 2 : boxHeight - total;
    int topPx = RoundToInt(top);

    for (const Line& line : lines) {
        float left = h == 0 ? 0 : h == 1 ? (boxWidth - line.width) / 2 : boxWidth - line.width;
        float pen = static_cast<float>(RoundToInt(left));
        // The block top and the line's baseline are rounded once, so all glyphs of a line share
        // one whole-pixel baseline.
        int baselinePx = topPx + RoundToInt(line.baseline);
        int lineTop = baselinePx - line.ascent, lineBottom = baselinePx + line.descent;
        for (size_t k = line.begin; k < line.end; ++k) {
            const StyledChar& c = chars[k];
            float adv = layouter.Advance(k, k == line.begin ? Layouter::npos : k - 1);
            // Taking the spacing and the glyph's own advance out of adv leaves the kerning, which
            // must move this glyph before it is drawn. The pen later moves by the full adv, so
            // kerning counts once.
            float kern = adv - c.cspace;
            Font* owner = nullptr;
            const Font::Glyph& g = layouter.GlyphOf(c, owner);
            kern -= static_cast<float>(g.advance);
            int penPx = RoundToInt(pen + kern);
            // A negative page means there is no bitmap to place, yet the character still moves the
            // pen and widens its link box. PlacedGlyph keeps a plain pointer to the font, so the
            // font must outlive the result.
            if (g.page >= 0) {
                result.glyphs.push_back(
                    {penPx + g.left, baselinePx - g.top, g.page, g.rect, c.color, owner, c.link});
            }
            if (c.link >= 0) {
                auto& boxes = result.links[c.link].boxes;
                int x1 = RoundToInt(pen + adv);
                // A box with the same top belongs to the current line and is widened; otherwise
                // the link has reached a new line and gets a new box. The old right edge is read
                // before b.x changes.
                if (!boxes.empty() && boxes.back().y == lineTop) {
                    RectInt& b = boxes.back();
                    int x0 = std::min(b.x, penPx);
                    b.width = std::max(b.XMax(), x1) - x0;
                    b.x = x0;
                } else {
                    boxes.push_back({penPx, lineTop, x1 - penPx, lineBottom - lineTop});
                }
            }
            pen += adv;
        }
    }
    return result;
}

}  // namespace engine
