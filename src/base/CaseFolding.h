// Locale-independent case folding for comparing names in file-name patterns.
#pragma once

// Simple lower-case folding for Latin, Greek and Cyrillic letters, enough to compare words
// such as "KÄUFER" and "käufer" without depending on the process locale.
char32_t FoldCase(char32_t c);
