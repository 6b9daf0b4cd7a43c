#pragma once

class QWidget;

// Whether a compositor draws the windows: always on Wayland; on X11 when a
// compositing manager holds the screen's _NET_WM_CM_S<n> selection. A
// compositor draws a window's pixels as its alpha channel says and may
// ignore the X shape when it does; a bare X server draws only the shape.
bool CompositorDrawsWindows();

// Gives the window an alpha channel and no background of its own, so that
// the pixels no control paints stay transparent. The mask still keeps them
// out of the input region, and cuts them on a bare X server. Call before the
// window is first shown.
void LetCornersShowThrough(QWidget& window);
