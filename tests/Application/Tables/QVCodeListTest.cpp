// Tests of the code lists of list fields: captions asked for before the resource store has its
// texts are read again once it has them, so that the order of declarations does not matter.
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVTableFrame.h"
#include "TablesTestWorld.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
class QVCodeListTest : public TablesTest
{
protected:
    // The installation's texts again for the tests after this one.
    void TearDown() override { SetUpTestSuite(); }

    // Makes the process's resource store that of an installation without texts.
    void EmptyResources()
    {
        QVMessageRecorder messages(wxOK);
        QGetRes()->InitResources(emptyInstallation.Path() + wxT("/"));
    }

    QVTempDir emptyInstallation;
};

TEST_F(QVCodeListTest, CaptionsAskedBeforeTheTextsAreLoadedAreReadAgain)
{
    const std::initializer_list<int> ids = {S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN};
    wxArrayString installed;
    for (int id : ids)
        installed.Add(QGetRes()->GetString(id));
    EmptyResources();
    QVCodeList list(ids, {L"Extract", L"Partial Mash", L"All Grain"});
    ASSERT_EQ(list.Captions().size(), ids.size());
    for (const wxString& caption : list.Captions())
        EXPECT_TRUE(caption.empty()) << caption;

    SetUpTestSuite();
    EXPECT_EQ(list.Captions(), installed);
    // Once every text is read the list keeps it: a store emptied later takes none back.
    EmptyResources();
    EXPECT_EQ(list.Captions(), installed);
    for (const wxString& caption : installed)
        EXPECT_FALSE(caption.empty());
}
}  // namespace
