// The recipe module: the recipe being edited.
#include "Recipe/QVRecipe.h"

QData* g_CurRecipe = nullptr;
wxWindow* g_CurRecipeDlg = nullptr;
