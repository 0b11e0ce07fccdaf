/*
 * Tests TIniFile on its own. Section and key names match regardless of case. Reads take the first
 * matching key, even one found in a later copy of the section. Writes change the first match or
 * join the first section. Text() adds a BOM.
 */
#include <gtest/gtest.h>

#include "config/IniFile.h"

TEST(IniFile, FirstSectionAndFirstKeyWinAndNewKeysJoinTheFirstSection)
{
    TIniFile ini("[A]\nk=1\n\n[B]\nx=y\n[a]\nk=2\nm=3\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "m", ""), "3");
    EXPECT_EQ(ini.ReadString("A", "missing", "fb"), "fb");
    EXPECT_EQ(ini.ReadString("B", "k", "fb"), "fb");
    // This changes k=1 in the first [A], not k=2 in [a], and n is appended right after it, before
    // the blank line.
    ini.WriteString("a", "k", "neu");
    ini.WriteString("A", "n", "4");
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[A]\nk=neu\nn=4\n\n[B]\nx=y\n[a]\nk=2\nm=3\n");
}

TEST(IniFile, CommentsAndLinesWithoutEqualsAreNotKeys)
{
    // A line starting with ";" and a line without "=" never form keys. For " k = v = w " the key
    // and value are trimmed and split at the first "=".
    TIniFile ini("[S]\n;k=comment\nk\n k = v = w \n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "v = w");
    EXPECT_EQ(ini.ReadString("S", ";k", "none"), "none");
}
