// Stand-in for the about dialog until it lands; replaced by the real header on merge.
#pragma once

#include <QString>

inline void ShowAbout(const QString&, const QString&) {}
