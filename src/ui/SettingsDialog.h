// Stand-in for the settings dialog until it lands; replaced by the real header on merge.
#pragma once

class QWidget;

inline bool EditSettings(QWidget*)
{
    return false;
}
