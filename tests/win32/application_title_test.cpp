// The taskbar's title from the program file's name, as a teacher may have
// renamed or copied it.

#include "application_title.h"

#include <gtest/gtest.h>

#include <string>

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotInTitleCase)
{
    const struct {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Program Files\\Delenie\\delenie.exe", L"Delenie"},
        {L"E:\\DELENIE.EXE", L"Delenie"},
        {L"\\\\school\\share\\tools/dElEnIe.v2.exe", L"Delenie"},
        {L"D:\\Уроки\\ДЕЛЕНИЕ.exe", L"Деление"},
        {L"delenie", L"Delenie"},
        {L"C:\\.hidden.exe", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), std::wstring(c.title));
}
