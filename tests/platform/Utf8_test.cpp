#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Utf8, CodePointsAndMalformedSequences)
{
    const struct { std::string text; std::vector<char32_t> points; } cases[] = {
        {"a\xC3\xA9", {U'a', U'é'}},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20AC, 0x1F600}},
        {"\xC3", {0xFFFD}},                         // cut short
        {"\xC3(", {0xFFFD, U'('}},                  // bad continuation: one byte replaced
        {"\xFF\x80", {0xFFFD, 0xFFFD}},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate is not a character
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                  // overlong "/": never a slash
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"\xF0\x80\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"\xC2\x80\xE0\xA0\x80", {0x80, 0x800}},          // the shortest forms stay
    };
    for (const auto& c : cases) {
        std::vector<char32_t> points;
        for (std::size_t i = 0; i < c.text.size();)
            points.push_back(NextCodePoint(c.text, i));
        EXPECT_EQ(points, c.points) << c.text;
    }
}
