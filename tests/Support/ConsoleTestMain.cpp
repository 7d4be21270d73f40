// Entry point of the console test programs: no display, the toolkit's base only, a private HOME
// and temporary folder.
#include "QVTestShard.h"
#include "QVTestSupport.h"

#include <wx/init.h>

#include <gtest/gtest.h>

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

// glibc's newlocale keeps the search path it makes of LOCPATH, some 60 bytes a call: the tests of a
// desktop whose locale is made in a folder of their own (QVDesktopLocale) call it through the
// toolkit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__argz_create_sep\nleak:__argz_add_sep\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!QVTestSelectShard())
        return 1;
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QVTestUseTemporaryHome();
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
