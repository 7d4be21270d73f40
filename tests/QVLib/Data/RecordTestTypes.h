// Record types shared by the record-model tests: a step (items of a sub-table), a hop with a field
// of every stored kind, and a mash holding a hop as its sub-record.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"

enum RecordTestIds
{
    STEP_TYPE = 9002,
    STEP_NAME = 9201,
    STEP_TEMP = 9202,

    HOP_TYPE = 9001,
    HOP_NAME = 9101,          // bounded text of 32
    HOP_ALPHA = 9102,         // double
    HOP_COUNT = 9103,         // int
    HOP_NOTES = 9104,         // text of any length
    HOP_BREWED = 9105,        // date
    HOP_DATA = 9106,          // blob
    HOP_FORM = 9107,          // list
    HOP_DOUBLE_ALPHA = 9108,  // computed: twice the alpha
    HOP_STEPS = 9109,         // table of steps
    HOP_AA = 9110,            // alias of the alpha

    MASH_TYPE = 9003,
    MASH_NAME = 9301,
    MASH_HOP = 9302,       // sub-record of type hop
    MASH_HOP_ALPHA = 9303  // sub-field: the hop's alpha
};

inline double RecordTestDoubleAlpha(QData& record)
{
    return 2 * record.GetDouble(HOP_ALPHA);
}

struct RecordTestDb
{
    QDb db;
    QSchema* step;
    QSchema* hop;
    QSchema* mash;

    RecordTestDb()
    {
        step = new QSchema(db, STEP_TYPE, wxT("Step"));
        step->AddVText(STEP_NAME, wxT("Name"), wxT(""));
        step->AddDouble(STEP_TEMP, wxT("Temp"), 152.0, 0);

        hop = new QSchema(db, HOP_TYPE, wxT("Hop"));
        hop->AddFixedText(HOP_NAME, wxT("Name"), 32, wxT("New hop"));
        hop->AddDouble(HOP_ALPHA, wxT("Alpha"), 5.5, 0);
        hop->AddInt(HOP_COUNT, wxT("Count"), 3, 0);
        hop->AddVText(HOP_NOTES, wxT("Notes"), wxT("none"));
        hop->AddDate(HOP_BREWED, wxT("Brewed"), 1700000000L, 0);
        hop->AddBlob(HOP_DATA, wxT("Data"), 4, "abc");
        wxArrayString forms;
        forms.Add(wxT("Pellet"));
        forms.Add(wxT("Leaf"));
        forms.Add(wxT("Plug"));
        hop->AddList(HOP_FORM, wxT("Form"), forms, 1);
        hop->AddDoubleFunc(HOP_DOUBLE_ALPHA, wxT("DoubleAlpha"), RecordTestDoubleAlpha, 0);
        hop->AddTable(HOP_STEPS, wxT("Steps"), STEP_TYPE);
        hop->AddAlias(HOP_AA, wxT("AA"), HOP_ALPHA, 0, 0);

        mash = new QSchema(db, MASH_TYPE, wxT("Mash"));
        mash->AddVText(MASH_NAME, wxT("Name"), wxT(""));
        mash->AddObject(MASH_HOP, *hop, 0);
        mash->AddSubField(MASH_HOP_ALPHA, MASH_HOP, HOP_ALPHA);
    }
};
