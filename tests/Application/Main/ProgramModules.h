// The program's own module list for the tests of a floor below it: the tests register the modules
// as the program does at start-up and open real windows of them.
#pragma once

class QVDocument;
class VView;

// Registers every module (QVRegisterModules); the tests' worlds save and restore what it sets.
void RegisterProgramModules();
// The brew-log command's work (the files module's) on the selected recipe of a list view.
bool AddToBrewLogFromList(QVDocument& document, VView* list);
