#include "taskbar/ClassTally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static std::string Tally(std::initializer_list<const char*> classes, size_t nOut = 256)
{
    std::vector<const char*> v(classes);
    char out[256] = "garbage";
    TallyClasses(v.data(), static_cast<int>(v.size()), out, nOut);
    return out;
}

TEST(ClassTally, CountsEachClassInTheOrderOfItsFirstWindow)
{
    EXPECT_EQ("", Tally({}));
    EXPECT_EQ("Button (1)", Tally({"Button"}));
    // Wine's desktop shell: a Start button, a button per window, the notification area.
    EXPECT_EQ("Button (4), TrayNotifyWnd (1)", Tally({"Button", "Button", "TrayNotifyWnd", "Button", "Button"}));
    // Class names are the same whatever their letter case; the first spelling is shown.
    EXPECT_EQ("ReBarWindow32 (2), Static (1)", Tally({"ReBarWindow32", "Static", "rebarwindow32"}));
    EXPECT_EQ(" (2), Button (1)", Tally({NULL, "Button", ""}));
}

TEST(ClassTally, ATextThatDoesNotFitEndsWithAnEllipsis)
{
    EXPECT_EQ("Button (2), ...", Tally({"Button", "Button", "TrayNotifyWnd"}, 16));
    EXPECT_EQ("...", Tally({"TrayNotifyWnd"}, 8));
    EXPECT_EQ("", Tally({"TrayNotifyWnd"}, 3));
    std::string longName(1000, 'x');
    char out[600];
    const char* classes[] = {longName.c_str()};
    TallyClasses(classes, 1, out, sizeof(out));
    EXPECT_EQ(std::string(256, 'x') + " (1)", out) << "a name is cut, not the bound of the buffer";
}
