// The recipe module. For now it holds the recipe being edited, which the ingredient choosers ask
// for (their add buttons show only while there is one); the recipe record type and its
// calculations join this module.
#pragma once

class QData;
class wxWindow;

// The recipe the editor is working on and the editor's window, null while none is edited. The
// editor sets and clears them; GUI thread only.
extern QData* g_CurRecipe;
extern wxWindow* g_CurRecipeDlg;
