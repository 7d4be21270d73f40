// A sample record type for the dialog tests: a brew with a field of every control kind, its dialog
// templates, a resource lookup for labels, tips and button names, and helpers that send the
// toolkit's events to controls the way a person's typing would.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QVResourceFiles.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/window.h>

enum DialogTestIds
{
    BREW_TYPE = 9401,
    BREW_NAME = 9411,            // bounded text of 32
    BREW_WEIGHT = 9412,          // double in oz shown in lb, spin button and icon button
    BREW_RATIO = 9413,           // plain double with 2 decimals and a spin button
    BREW_READONLY = 9414,        // read-only double
    BREW_BREWED = 9415,          // date with time
    BREW_FORM = 9416,            // list
    BREW_ACTIVE = 9417,          // bool
    BREW_NOTES = 9418,           // multi-line text
    BREW_DOUBLE = 9419,          // computed: twice the weight, in oz
    BREW_COUNT = 9420,           // int
    BREW_LOW = 9421,             // slider minimum
    BREW_HIGH = 9422,            // slider maximum
    BREW_GRAVITY = 9423,         // slider value
    BREW_GRAVITY_SLIDER = 9424,  // alias of the gravity shown as a toolkit slider
    BREW_GRAVITY_BAR = 9425,     // alias of the gravity shown as the painted slider
    BREW_TIMER = 9426,           // seconds of a brew timer, shown as a stopwatch
    BREW_OG = 9427,              // gravity with a measured-value mark
    BREW_OG_SET = 9428,
    BREW_GRAVITY_TEXT = 9429,  // alias of the gravity shown as a text box          // the mark

    BREW_TEMPLATE = 21010,         // laid out by BrewSizerFunc
    BREW_FIELDS_TEMPLATE = 21011,  // laid out from its field ids
    BREW_ICON_COMMAND = 21020,     // the weight's icon button
    BREW_TITLE_STRING = 21030      // a resource text for titles
};

struct BrewCounters
{
    int refreshes = 0;
    int lastChanged = -1;
    int layouts = 0;
    int commands = 0;
};

inline BrewCounters& BrewCount()
{
    static BrewCounters counters;
    return counters;
}

inline double BrewDoubleWeight(QData& record)
{
    return 2 * record.GetDouble(BREW_WEIGHT);
}

// Labels are the field names with a colon; the icon command has a name and a tip.
inline bool BrewResText(int id, QResTextKind kind, wxString& out)
{
    out.clear();
    if (kind == QRES_TIP && id == BREW_ICON_COMMAND)
        out = wxT("Weigh it");
    else if (kind == QRES_SHORT_MENU_NAME && id == BREW_ICON_COMMAND)
        out = wxT("Weigh & see");
    else if (kind == QRES_STRING && id == BREW_TITLE_STRING)
        out = wxT("Brew day");
    else if (kind == QRES_NAME && id == BREW_WEIGHT)
        out = wxT("Weight");
    return !out.empty();
}

// The resource store's row of the icon command, which gives it the staged "Recipes" picture.
inline QVResRow BrewIconCommandRow()
{
    return {"Menu", BREW_ICON_COMMAND, "M_WEIGH", "Weigh", "Recipes"};
}

struct BrewTestDb
{
    QDb db;
    QSchema* brew;
    VDialogTemplate layoutTemplate{BREW_TEMPLATE};
    VDialogTemplate fieldsTemplate{BREW_FIELDS_TEMPLATE};
    int fieldIds[4] = {BREW_NAME, BREW_WEIGHT, BREW_DOUBLE, 0};

    QResTextLookup previousLookup;

    BrewTestDb() : previousLookup(QSetResTextLookup(BrewResText))
    {
        brew = new QSchema(db, BREW_TYPE, wxT("Brew"));
        brew->AddFixedText(BREW_NAME, wxT("Name"), 32, wxT("Pale"));
        brew->AddWeight(BREW_WEIGHT, 32.0, QU_LB);
        brew->SetFieldFmt(BREW_WEIGHT, QFMT_SPIN);
        brew->SetIconButton(BREW_WEIGHT, BREW_ICON_COMMAND);
        brew->AddDouble(BREW_RATIO, wxT("Ratio"), 1.5, QFMT_SPIN);
        brew->SetPrecision(BREW_RATIO, 2);
        brew->AddDouble(BREW_READONLY, wxT("Loss"), 0.25, QFMT_READONLY);
        brew->AddDate(BREW_BREWED, wxT("Brewed"), 1700000000L, QFMT_WITH_TIME);
        wxArrayString forms;
        forms.Add(wxT("Pellet"));
        forms.Add(wxT("Leaf"));
        forms.Add(wxT("Plug"));
        brew->AddList(BREW_FORM, wxT("Form"), forms, 0);
        brew->AddInt(BREW_ACTIVE, wxT("Active"), 1, QFMT_BOOL);
        brew->AddVText(BREW_NOTES, wxT("Notes"), wxT(""));
        brew->SetFieldCtrlSize(BREW_NOTES, wxSize(200, 60));
        brew->AddDoubleFunc(BREW_DOUBLE, wxT("Double"), BrewDoubleWeight, 0);
        brew->AddInt(BREW_COUNT, wxT("Count"), 3, 0);
        brew->AddDouble(BREW_LOW, wxT("Low"), 1.040, 0);
        brew->AddDouble(BREW_HIGH, wxT("High"), 1.060, 0);
        brew->AddDouble(BREW_GRAVITY, wxT("Gravity"), 1.050, 0);
        brew->AddAlias(BREW_GRAVITY_SLIDER, wxT("GravitySlider"), BREW_GRAVITY,
                       QFMT_SLIDER | QFMT_INT_SLIDER, 0);
        brew->SetIconButton(BREW_GRAVITY_SLIDER, BREW_LOW);
        brew->SetIconButton2(BREW_GRAVITY_SLIDER, BREW_HIGH);
        brew->AddAlias(BREW_GRAVITY_BAR, wxT("Gravity bar"), BREW_GRAVITY, QFMT_SLIDER, 0);
        brew->SetIconButton(BREW_GRAVITY_BAR, BREW_LOW);
        brew->SetIconButton2(BREW_GRAVITY_BAR, BREW_HIGH);
        brew->AddAlias(BREW_GRAVITY_TEXT, wxT("Gravity text"), BREW_GRAVITY, 0, 0);
        brew->AddInt(BREW_TIMER, wxT("Timer"), 0, QFMT_STOPWATCH);
        brew->AddDouble(BREW_OG, wxT("OG"), 1.048, 0);
        brew->SetPrecision(BREW_OG, 3);
        brew->AddSetFlag(BREW_OG, BREW_OG_SET);

        fieldsTemplate.SetFieldIds(fieldIds);
        layoutTemplate.SetSizerFunc(BrewSizerFunc);
        layoutTemplate.SetRefreshCalcFunc(RefreshBrewDialog);
        brew->AddDialogTemplate(&layoutTemplate);
        brew->AddDialogTemplate(&fieldsTemplate);
        BrewCount() = BrewCounters();
    }

    ~BrewTestDb() { QSetResTextLookup(previousLookup); }

    int NewBrew()
    {
        QData record(db, *brew);
        return record.GetId();
    }

    static VSizer* BrewSizerFunc(wxWindow* parent, QData* record, int flags);
    static void RefreshBrewDialog(wxWindow* panel, QData* record, int changedFieldId)
    {
        ++BrewCount().refreshes;
        BrewCount().lastChanged = changedFieldId;
        // A refresh that writes a control: its change event must not come back as a user change.
        if (changedFieldId == BREW_WEIGHT)
        {
            record->SetInt(BREW_COUNT, record->GetInt(BREW_COUNT) + 1);
            record->PutDlgField(panel, BREW_COUNT);
        }
    }
};

// Sends what typing into a text box sends: the new value, then the toolkit's text event.
inline void TypeInto(wxWindow* parent, int id, const wxString& text)
{
    wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(parent->FindWindow(id));
    if (!box)
        return;
    box->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT, id);
    event.SetEventObject(box);
    event.SetString(text);
    box->GetEventHandler()->ProcessEvent(event);
}

inline VSizer* BrewTestDb::BrewSizerFunc(wxWindow* parent, QData* record, int flags)
{
    ++BrewCount().layouts;
    VSizer* box = VSizer::NewBoxSizer(0);
    VSizerFactory factory(parent, *record);
    box->Add(factory.GetGroup({BREW_NAME, BREW_WEIGHT, BREW_RATIO, BREW_READONLY, BREW_BREWED,
                               BREW_FORM, BREW_ACTIVE, BREW_NOTES, BREW_DOUBLE, BREW_COUNT,
                               BREW_GRAVITY_SLIDER, BREW_GRAVITY_BAR, BREW_TIMER, BREW_OG},
                              nullptr),
             0, false, 1);
    return box;
}
