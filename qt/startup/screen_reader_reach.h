#pragma once

// Keeps the program in reach of a screen reader that starts after it. Qt
// 6.4 reads the desktop's accessibility status once, at start, and joins
// the accessibility bus only if it was on then; it never looks again. So
// the program joins the bus whenever there is one, as GTK programs do, and
// a screen reader started later finds it there. Changes the environment:
// call before the first thread.
void KeepInReachOfLateScreenReader();
