// The brewer's formula settings read from the option store: the option reader of the formulas
// that the module list sets, so that the number formulas of Formulas/ follow what the brewer set
// without opening the store themselves.
#pragma once

// The open option store's value of formula option `optionId` when the store holds it, else the
// option's shipped default (FormulaOptionDefault); with no store open, the shipped default. A
// function for FormulaOptionReader(); GUI thread, like the store.
double QVStoredFormulaOption(int optionId);
