// What the tests of the table modules share: the installed resources, a database with one table
// module declared, the names of a record type's fields in declaration order, and BeerXML elements
// read one by one from a file through the data model's reader of other programs' XML.
#pragma once

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "Tables/QVFormulaOptions.h"
#include "VGlobals.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>
#include "QVTestPaths.h"

// A BeerXML file of the recipe fixtures checked in beside the tests.
inline wxString RecipeFixturePath(const wxString& file)
{
    return wxString::FromUTF8(QVTestPaths::RecipeFixtures()) + wxT("/beerxml/") + file;
}

class TablesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        wxString folder;
        QGetResourceDir(folder);
        ASSERT_TRUE(QGetRes()->InitResources(folder));
    }

    // The shared BeerXML fixtures; QV_FIXTURES names another folder of them.
    static wxString FixtureDir()
    {
        const char* dir = getenv("QV_FIXTURES");
        return wxString::FromUTF8(dir ? dir : "/work/shared/fixtures") + wxT("/beerxml/");
    }

    // The fields a record type declares after the seven system fields, by id, in order.
    static std::vector<int> DeclaredIds(QDb& db, int typeId)
    {
        std::vector<int> ids;
        QSchema* type = db.GetSchema(typeId);
        for (int i = QSchema::FIRST_FIELD_INDEX; type && i < type->GetNFields(); ++i)
            ids.push_back(type->GetFieldNum(i)->m_id);
        return ids;
    }

    // The stored layout of a record type, one field a line after the system fields: index, id,
    // name, kind, native unit and unit type. Names are SQL columns and XML elements, so a
    // change shows against the list checked in beside the tests.
    static wxString LayoutText(QDb& db, int typeId)
    {
        wxString text;
        QSchema* type = db.GetSchema(typeId);
        for (int i = QSchema::FIRST_FIELD_INDEX; type && i < type->GetNFields(); ++i)
        {
            QField* f = type->GetFieldNum(i);
            text += wxString::Format(wxT("%d %d %s %d %d %d\n"), i, f->m_id, f->GetName(),
                                     f->GetType(), f->m_nativeUnit, f->m_unitType);
        }
        return text;
    }

    // The checked-in layout list `file` of tests/Application/Tables/layouts.
    static wxString FrozenLayout(const wxString& file)
    {
        const char* dir = getenv("QV_TABLE_LAYOUTS");
        wxString path =
            wxString::FromUTF8(dir ? dir : QVTestPaths::TableLayouts()) + wxT("/") + file;
        wxString text;
        QStream in;
        if (!in.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT) || !in.ReadAll(text))
            return wxT("(missing ") + path + wxT(")");
        text.Replace(wxT("\r"), wxT(""));
        return text;
    }

    // The layout of a record type against its checked-in list; a layout that differs is also
    // written to "layouts/" of the working folder, to be compared and, when meant, checked in.
    static void ExpectFrozenLayout(QDb& db, int typeId, const wxString& file)
    {
        const wxString layout = LayoutText(db, typeId);
        const wxString frozen = FrozenLayout(file);
        if (layout != frozen)
        {
            wxMkdir(wxT("layouts"));
            QStream out;
            if (out.OpenFile(wxT("layouts/") + file, QSTREAM_WRITE, QSTREAM_TEXT))
                out.Write(layout);
        }
        EXPECT_EQ(std::string(layout.utf8_str()), std::string(frozen.utf8_str()));
    }

    // Every element named `element` of a BeerXML text, read into a new record of `typeId` with
    // the import function and hook of its type; `each` gets the record, which is freed after.
    // Returns how many were read, or -1 when one failed.
    static int ReadElements(QDb& db, int typeId, QStream& in, const wxString& element,
                            const std::function<void(QData&)>& each)
    {
        in.SetNonNativeXML(true);
        int count = 0;
        wxString tag;
        while (QData::ReadToXMLStart(in, element, tag))
        {
            QData record(&db, db.New(typeId));
            if (!record.ReadNativeXML(in, element))
            {
                record.Free();
                return -1;
            }
            record.GetSchema()->RunImportHook(record);
            each(record);
            record.Free();
            ++count;
        }
        return count;
    }

    // Every `element` of every shared fixture file; the number read in all, or -1 when a file
    // does not open or an element fails.
    static int ReadFixtures(QDb& db, int typeId, const wxString& element,
                            const std::function<void(QData&)>& each)
    {
        wxArrayString files;
        wxDir::GetAllFiles(FixtureDir(), &files, wxT("*.xml"), wxDIR_FILES);
        int total = files.empty() ? -1 : 0;
        for (const wxString& file : files)
        {
            SCOPED_TRACE(file.utf8_str().data());
            QStream in;
            const int read = in.OpenFile(file, QSTREAM_READ, QSTREAM_XML)
                                 ? ReadElements(db, typeId, in, element, each)
                                 : -1;
            if (read < 0)
                return -1;
            total += read;
        }
        return total;
    }

    // The installation's seed database copied into the fresh data folder `data` and loaded
    // into `db`, whose record types are declared; the top table `tableId`, invalid when it does
    // not load.
    static QData LoadSeed(QDb& db, QVTempDir& data, int tableId)
    {
        wxString folder;
        QGetResourceDir(folder);
        const wxString path = data.File(wxT("QuillVane.sqlite"));
        const int tables[] = {tableId, -1};
        if (!wxCopyFile(folder + wxT("QuillVane.sqlite"), path) ||
            !db.OpenAndLoadSql(path, tables, nullptr, nullptr))
            return QData();
        return QData(&db, db.GetTopTable(tableId));
    }

    static int ReadText(QDb& db, int typeId, const wxString& xml, const wxString& element,
                        const std::function<void(QData&)>& each)
    {
        QStream in;
        in.OpenInputString(xml, QSTREAM_XML);
        return ReadElements(db, typeId, in, element, each);
    }

    // One `element` named `name` with `elements` after its name, in the list BeerXML names with
    // an S ("<YEASTS><YEAST>...</YEAST></YEASTS>"), read as ReadText reads it: 1 when it is read.
    static int ReadOneElement(QDb& db, int typeId, const wxString& element, const wxString& name,
                              const wxString& elements, const std::function<void(QData&)>& each)
    {
        const wxString xml = wxT("<") + element + wxT("S><") + element + wxT("><NAME>") + name +
                             wxT("</NAME>") + elements + wxT("</") + element + wxT("></") +
                             element + wxT("S>");
        return ReadText(db, typeId, xml, element, each);
    }
};

// The installation's options in a fresh data folder, made the program's option store while it
// lives: display units, decimals and yeast viabilities as a new user has them, and the formulas
// reading their settings from it as the program's formulas do.
struct StagedOptions
{
    QVTempDir data;
    QResource res;
    QOpts opts;
    QVFormulaOptionReader::Func formulaReader = nullptr;  // the formulas' reader before
    StagedOptions()
    {
        EXPECT_TRUE(QVOpenStagedOptions(data.Path() + wxT("/"), res, opts));
        SetOpts(&opts);
        formulaReader = FormulaOptionReader().Get();
        FormulaOptionReader().Set(&QVStoredFormulaOption);
    }
    ~StagedOptions()
    {
        FormulaOptionReader().Set(formulaReader);
        SetOpts(nullptr);
        QOpts::SetAppDataDir(wxEmptyString);
    }
};

// A table test with an option store in a fresh data folder.
class TablesOptionsTest : public TablesTest, protected StagedOptions
{
};

// A test of one record type with the shipped options: `record` is a new record of the type on
// `db`, freed after the test.
template <int TypeId, void (*Init)(QDb&)> class OneRecordTest : public TablesOptionsTest
{
protected:
    QDb db;
    QData record;

    void SetUp() override
    {
        Init(db);
        record.Attach(&db, db.New(TypeId));
    }
    void TearDown() override { record.Free(); }

    wxString Text(int field)
    {
        wxString text;
        record.GetField(field, text, 0);
        return text;
    }
};

// A report template of the installation expanded for one record: HTML with entities, else text.
inline wxString ExpandReport(QData& record, const wxString& file, bool html)
{
    wxString folder;
    QGetResourceDir(folder);
    QStream templ, out;
    if (!templ.OpenFile(folder + wxT("Reports/") + file, QSTREAM_READ, QSTREAM_TEXT))
        return wxT("(missing ") + file + wxT(")");
    out.OpenOutputString(wxEmptyString, html ? QSTREAM_HTML : QSTREAM_TEXT);
    record.WriteTemplate(templ, out, false);
    wxString text;
    out.GetOutputString(text);
    return text;
}
