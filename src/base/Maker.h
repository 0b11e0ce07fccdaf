// The program's name and its maker, as the PDFs, the about dialog and the settings folder name them.
#pragma once

inline constexpr const char* ProgramName = "Vellumo";
inline constexpr const char* MakerName = "Orvanta IT Quenhausen GmbH";
