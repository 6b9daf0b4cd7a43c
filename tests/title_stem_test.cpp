#include "delenie/title_stem.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using delenie::form::TitleStem;

TEST(TitleStem, IsTheFileNameWithoutFolderCutAtTheFirstDot)
{
    constexpr std::u16string_view posix = u"/";
    constexpr std::u16string_view windows = u"\\/";
    const struct {
        std::u16string_view path;
        std::u16string_view separators;
        std::u16string_view stem;
    } cases[] = {
        {u"/usr/bin/delenie", posix, u"delenie"},
        {u"my.prog.bin", posix, u"my"},
        {u"/opt/v1.2/delenie", posix, u"delenie"}, // a dot in a folder is no cut
        {u"/home/pupil/", posix, u""},
        {u"/tmp/.hidden", posix, u""},
        {u"a\\b.exe", posix, u"a\\b"}, // a backslash is part of a Linux name
        {u"C:\\Program Files\\Delenie\\DELENIE.EXE", windows, u"DELENIE"},
        {u"\\\\school\\share\\tools/dElEnIe.v2.exe", windows, u"dElEnIe"},
        {u"D:\\Уроки\\ДЕЛЕНИЕ.exe", windows, u"ДЕЛЕНИЕ"},
        {u"delenie", windows, u"delenie"},
        {u"", windows, u""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TitleStem(c.path, c.separators) == c.stem)
            << std::string(c.path.begin(), c.path.end()); // readable for ASCII paths
}

static_assert(TitleStem(std::string_view("C:\\DELENIE.EXE"), std::string_view("\\/")) == "DELENIE");

} // namespace
