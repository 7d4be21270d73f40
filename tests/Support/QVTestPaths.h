#pragma once

// The folders and files outside the test program that tests read: checked-in layouts and
// fixtures, the fuzz corpora, the program under test. The build writes each program's values into
// a small source of its own (see tests/CMakeLists.txt), so that no tree's path is compiled into
// the tests' code and their objects stay the same in every clone, where the compiler cache finds
// them. A value a program was not given is empty.
class QVTestPaths
{
public:
    static const char* TableLayouts();    // the checked-in record layouts of the program's floor
    static const char* RecipeFixtures();  // tests/fixtures
    static const char* FilesFixtures();   // tests/fixtures
    static const char* FuzzDir();         // fuzz/
    static const char* Program();         // the built QuillVane4
};
