// Replays the fuzz corpora through their targets: the seed inputs (the BeerXML fixtures, table
// files, JSON, CSV, settings and typed quantities; the application's BeerXML and recipe files,
// backup ZIPs, fermentation logs, cloud replies, add-on packs and notices) and every input that
// once failed. A target aborts on a broken property and the sanitizers stop on a memory fault, so
// each input must simply pass.
#include "QVFuzzTargets.h"

#include <wx/dir.h>
#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <vector>
#include "QVTestPaths.h"

class QVFuzzReplayTest : public ::testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite() { QVFuzzSetUp(); }

    // The files of fuzz/<folder>/<target>/; none when the folder does not exist.
    static wxArrayString Inputs(const char* folder, const char* target)
    {
        wxArrayString files;
        const wxString path =
            wxString::FromUTF8(QVTestPaths::FuzzDir()) + wxT("/") + folder + wxT("/") + target;
        if (wxDir::Exists(path))
            wxDir::GetAllFiles(path, &files, wxEmptyString, wxDIR_FILES);
        files.Sort();
        return files;
    }
};

TEST_P(QVFuzzReplayTest, EverySeedAndEveryInputThatOnceFailedPasses)
{
    const QVFuzzTarget* target = QVFuzzFind(GetParam());
    ASSERT_NE(target, nullptr);
    int replayed = 0;
    for (const char* folder : {"corpus", "crashes"})
    {
        for (const wxString& path : Inputs(folder, GetParam()))
        {
            SCOPED_TRACE(path.utf8_string());
            std::vector<char> bytes;
            wxFFile file(path, wxT("rb"));
            ASSERT_TRUE(file.IsOpened());
            bytes.resize(size_t(file.Length()));
            if (!bytes.empty())
            {
                ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
            }
            target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GE(replayed, 2) << "the corpus of " << GetParam() << " is missing";
}

// Every target, the library's and the application's.
std::vector<const char*> QVFuzzTargetNames()
{
    std::vector<const char*> names;
    for (const QVFuzzTarget* target = QVFuzzTargets(); target->name; ++target)
        names.push_back(target->name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, QVFuzzReplayTest, ::testing::ValuesIn(QVFuzzTargetNames()));
