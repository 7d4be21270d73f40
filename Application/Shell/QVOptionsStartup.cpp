// The first-run dialog: where recipes are kept and which units are used, asked at the first start
// and by the quick-settings command. Its four toggles hold no state: they mirror the settings
// record's storage field and volume unit, so pressing one twice leaves it on.
#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVOptions.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <wx/tglbtn.h>

namespace
{
VDialogTemplate StartupTemplate(M_FIRST_RUN);
// The dialog edits no field through a control of its own: its toggles are commands.
const int StartupFieldIds[] = {0};

constexpr int EMPTY_TITLE_BAR = 9055;  // the title bar's tool bar, which holds no tools
constexpr int GAP = 16;                // pixels between the groups
constexpr int MIN_WIDTH = 474;         // pixels

// The litre's place in the volume list (Cup, pt, qt, gal, ml, L, ...).
int LitreChoice()
{
    const wxArrayString* volumes = QSchema::GetUnitList(QUT_VOLUME);
    return volumes ? volumes->Index(QGetUnitLabel(QU_L)) : wxNOT_FOUND;
}
}  // namespace

void QVOptions::RegisterStartupTemplate(QSchema& s)
{
    StartupTemplate.SetSizerFunc(StartupOptsSizerFunc);
    StartupTemplate.SetFieldIds(StartupFieldIds);
    StartupTemplate.SetRefreshCalcFunc(RefreshStartup);
    for (int id : {B_OPT_STARTUP_METRIC, B_OPT_STARTUP_US})
        StartupTemplate.AddHandler(id, OnSetUnits);
    for (int id : {B_OPT_STARTUP_CLOUD, B_OPT_STARTUP_LOCAL})
        StartupTemplate.AddHandler(id, OnSetStorage);
    s.AddDialogTemplate(&StartupTemplate);
}

bool QVOptions::DoStartupOpts(wxWindow* parent, QVDocument* doc)
{
    DLog(wxT("QVOptions::DoStartupOpts"));
    ExchangeData(/*save=*/false, *m_record);
    const int cloudBefore = QGetOpt()->GetInt(O_CLOUD_RECIPES);
    wxString title;
    QGetRes()->GetShortMenuName(M_FIRST_RUN, title);
    if (!m_record->DoModalEdit(parent, M_FIRST_RUN, title, nullptr, /*closeOnly=*/false))
        return false;
    ExchangeData(/*save=*/true, *m_record);
    if (doc)
    {
        doc->UpdateAllFieldUnits(true);
        doc->UpdateAllViews(-1, -1, nullptr);
    }
    // The trees show the local or the cloud tables first: they follow a changed storage.
    QVFrame* frame = doc ? doc->GetQVFrame() : nullptr;
    if (frame && QGetOpt()->GetInt(O_CLOUD_RECIPES) != cloudBefore)
    {
        frame->InitFileTree();
        frame->InitShortcutTree();
    }
    return true;
}

VSizer* QVOptions::StartupOptsSizerFunc(wxWindow* parent, QData* record, int /*flags*/)
{
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(/*horizontal=*/0);
    if (QVFrame* frame = QVFrame::GetMainFrame())
        box->Add(frame->CreateTitleWindow(parent, QGetRes()->GetString(S_STARTUP_TITLE),
                                          EMPTY_TITLE_BAR, nullptr, false, false, 0),
                 0, true, 0);
    box->Add(factory.GetTextGroup({S_STARTUP_INTRO}, 0), 0, false, 0);
    box->Add(factory.GetButtonGroup({B_OPT_STARTUP_LOCAL, B_OPT_STARTUP_CLOUD}, VButtonLine::Row,
                                    S_OPT_GROUP_STORAGE, VButtonLook::Toggle),
             0, true, 0);
    box->AsSizer()->AddSpacer(GAP);
    box->Add(factory.GetButtonGroup({B_OPT_STARTUP_US, B_OPT_STARTUP_METRIC}, VButtonLine::Row,
                                    S_STARTUP_UNITS, VButtonLook::Toggle),
             0, true, 0);
    box->Add(factory.GetTextGroup({S_STARTUP_LATER}, 0), 0, false, 0);
    box->AsSizer()->AddSpacer(GAP);
    box->AsSizer()->SetMinSize(wxSize(MIN_WIDTH, -1));
    return box;
}

void QVOptions::RefreshStartup(wxWindow* page, QData* record, int /*fieldId*/)
{
    if (!page || !record)
        return;
    const bool cloud = record->GetInt(F_OPT_CLOUD_RECIPES) == 1;
    const bool litres = record->GetInt(F_OPT_UNIT_VOLUME) == LitreChoice();
    ToggleButton(page, B_OPT_STARTUP_CLOUD, cloud);
    ToggleButton(page, B_OPT_STARTUP_LOCAL, !cloud);
    ToggleButton(page, B_OPT_STARTUP_METRIC, litres);
    ToggleButton(page, B_OPT_STARTUP_US, !litres);
}

void QVOptions::ToggleButton(wxWindow* parent, int id, bool on)
{
    auto* toggle = dynamic_cast<wxToggleButton*>(parent ? parent->FindWindow(id) : nullptr);
    if (toggle && toggle->GetValue() != on)
        toggle->SetValue(on);  // sends no event
}

bool QVOptions::OnSetStorage(int commandId, wxWindow& page, QData& record)
{
    if (commandId == B_OPT_STARTUP_LOCAL)
        record.SetInt(F_OPT_CLOUD_RECIPES, 0);
    else if (commandId == B_OPT_STARTUP_CLOUD)
        record.SetInt(F_OPT_CLOUD_RECIPES, 1);
    RefreshStartup(&page, &record, commandId);
    return true;
}
