#pragma once
#include <QFont>

// The font reports are shown in: the user's fixed-pitch font at 12 logical pixels, or a
// monospace face when the desktop's fixed font turns out proportional, so that columns line up.
QFont reportFont();
