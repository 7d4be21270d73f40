// Tests of the hooks' program-wide list: a hook constructed by name is listed while it lives and
// named while unset; a saved copy is not listed; emptied hooks come back as they were.
#include "QVHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// Checks when a hook enters and leaves the program-wide list, and what copying and emptying do to
// its function. Sizes are compared with a count taken at the start of the test, so hooks that
// exist elsewhere do not matter. Listed() looks for the hook's address and wants exactly one
// entry, so a duplicate fails like a missing hook. NamedUnset() compares names by their text, not
// their pointers. Twice() turns 21 into 42, which tells a set hook from an unset one, whose call
// gives 0.
bool Listed(const QVHookBase& hook)
{
    const std::vector<const QVHookBase*>& all = QVHookBase::All();
    return std::count(all.begin(), all.end(), &hook) == 1;
}

bool NamedUnset(const wchar_t* name)
{
    const std::vector<const wchar_t*> names = QVHookBase::UnsetNames();
    return std::any_of(names.begin(), names.end(),
                       [name](const wchar_t* unset) { return wxString(unset) == name; });
}

int Twice(int n)
{
    return 2 * n;
}
}  // namespace

TEST(QVHookTest, AHookIsListedWhileItLivesAndNamedWhileUnset)
{
    const size_t before = QVHookBase::All().size();
    {
        auto hook = std::make_unique<QVHook<int(int)>>(L"QVHookTest::listed");
        EXPECT_TRUE(Listed(*hook));
        EXPECT_EQ(QVHookBase::All().size(), before + 1);
        EXPECT_TRUE(NamedUnset(L"QVHookTest::listed"));
        hook->Set(&Twice);
        EXPECT_FALSE(NamedUnset(L"QVHookTest::listed"));
        EXPECT_TRUE(Listed(*hook));
        hook->Set(nullptr);
        EXPECT_TRUE(NamedUnset(L"QVHookTest::listed"));
    }
    EXPECT_EQ(QVHookBase::All().size(), before);
    EXPECT_FALSE(NamedUnset(L"QVHookTest::listed"));
}

TEST(QVHookTest, ASavedCopyIsNotListedAndRestoresTheFunction)
{
    QVHook<int(int)> hook(L"QVHookTest::saved");
    hook.Set(&Twice);
    const size_t before = QVHookBase::All().size();
    {
        const QVHook<int(int)> saved(hook);
        EXPECT_FALSE(Listed(saved));
        EXPECT_EQ(QVHookBase::All().size(), before);
        hook.Set(nullptr);
        EXPECT_EQ(hook(21), 0);
        // Assignment brings back the function only: the hook keeps its own single place in the
        // list although the copy has none.
        hook = saved;
        EXPECT_EQ(hook(21), 42);
        EXPECT_TRUE(Listed(hook));
    }
    EXPECT_EQ(QVHookBase::All().size(), before);
    EXPECT_TRUE(Listed(hook));
}

TEST(QVHookTest, EmptiedHooksComeBackAsTheyWere)
{
    QVHook<int(int)> set(L"QVHookTest::set");
    QVHook<int(int)> unset(L"QVHookTest::unset");
    set.Set(&Twice);
    auto gone = std::make_unique<QVHook<int(int)>>(L"QVHookTest::gone");
    gone->Set(&Twice);
    // Declared outside the block so that the hook made inside it outlives the emptying and can be
    // checked afterwards.
    std::unique_ptr<QVHook<int(int)>> made;
    {
        // Hooks are empty from here until this object is destroyed at the end of the block, which
        // puts their functions back.
        QVHookBase::Emptied emptied;
        EXPECT_FALSE(set.IsSet());
        EXPECT_EQ(set(21), 0);
        EXPECT_TRUE(NamedUnset(L"QVHookTest::set"));
        EXPECT_FALSE(gone->IsSet());
        unset.Set(&Twice);  // set meanwhile: back to empty
        gone.reset();       // destroyed meanwhile: nothing to put back
        made = std::make_unique<QVHook<int(int)>>(L"QVHookTest::made");
        made->Set(&Twice);  // made meanwhile: left as it is
    }
    EXPECT_EQ(set(21), 42);
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ((*made)(21), 42);
    EXPECT_TRUE(Listed(set) && Listed(unset) && Listed(*made));
}
