// A small database of beers for the list and search tests: a top table of records with a name,
// a style and a gravity, a tip field, and a folder record type (named by the table-name field, as
// the application's folders are) whose records list before others.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "VGlobals.h"
#include "VListColumns.h"

#include <vector>

enum ListTestIds
{
    BEER_TYPE = 9500,
    BEER_NAME = 9501,     // text
    BEER_STYLE = 9502,    // text
    BEER_GRAVITY = 9503,  // double, 3 decimals
    BEER_NOTES = 9504,    // text, never a column
    BEER_TABLE = 9510,
    FOLDER_TABLE = 9560,
};

struct ListTestTable
{
    QDb db;
    QSchema* beer;
    QSchema* folder;
    QData table;
    VListColumns columns;  // name, style, gravity; sorted by name
    wxSize savedCharSize = G_CharSize;

    ListTestTable()
    {
        G_CharSize = wxSize(8, 16);
        beer = new QSchema(db, BEER_TYPE, wxT("Beer"));
        beer->AddVText(BEER_NAME, wxT("Name"), wxT(""));
        beer->AddVText(BEER_STYLE, wxT("Style"), wxT(""));
        beer->AddDouble(BEER_GRAVITY, wxT("Gravity"), 1.050, 0);
        beer->SetPrecision(BEER_GRAVITY, 3);
        beer->AddVText(BEER_NOTES, wxT("Notes"), wxT(""));
        beer->SetTipField(BEER_NOTES);
        folder = new QSchema(db, QData::FOLDER_TYPE, wxT("Folder"));
        folder->AddVText(F_TNAME, wxT("Name"), wxT(""));
        table.Attach(&db, db.NewTable(BEER_TABLE, BEER_TYPE, wxT("Beers"), /*ownData=*/true, 64));
        columns.Add(BEER_NAME, 20, 0, nullptr);
        columns.Add(BEER_STYLE, 16, 0, nullptr);
        columns.Add(BEER_GRAVITY, 8, 0, nullptr);
    }
    ~ListTestTable()
    {
        table.Free();
        G_CharSize = savedCharSize;
    }

    int Add(const wchar_t* name, const wchar_t* style, double gravity,
            const wchar_t* notes = wxT(""))
    {
        QData record(db, *beer);
        record.SetString(BEER_NAME, name);
        record.SetString(BEER_STYLE, style);
        record.SetDouble(BEER_GRAVITY, gravity);
        record.SetString(BEER_NOTES, notes);
        table.TAdd(record.GetId());
        return record.GetId();
    }
};
