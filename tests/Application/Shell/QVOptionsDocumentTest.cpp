// Tests of the settings controller inside the document: made by the document over its main
// database and reached by the options commands.
#include "ShellTestWorld.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVOptions.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

// The document keeps one controller whose record lives in the main database, and the options
// commands of the menus and of the desktop's preferences item are carried out by the document.
TEST(QVOptionsDocumentTest, TheDocumentKeepsTheSettingsRecordAndTakesTheOptionsCommands)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    ASSERT_NE(doc.GetOptions(), nullptr);
    EXPECT_EQ(doc.GetOptions()->GetDb(), doc.GetDb());
    QData& record = doc.GetOptions()->GetRecord();
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.GetSchema()->GetSchemaId(), RT_OPTS);
    for (int command : {int(wxID_PREFERENCES), M_OPTIONS})
    {
        SCOPED_TRACE(command);
        EXPECT_TRUE(QVDocument::NavCommands().Answers(command));
        EXPECT_TRUE(QVDocument::NavCommands().IsHandled(command));
    }
}
