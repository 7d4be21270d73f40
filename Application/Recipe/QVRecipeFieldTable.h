// The one table of the recipe's fields: every field in its stored order, each with the lists it
// belongs to besides (the forms', the list columns', the custom block's). Those lists are derived
// from it, so that a field added or dropped is one row to change.
#pragma once

#include <vector>

class QVRecipeFieldTable
{
public:
    // The lists a field belongs to besides the stored order; a row may name several.
    enum Role : unsigned
    {
        STORED = 0,   // in the stored order only
        FORMS = 1,    // every recipe form's: refreshed when computed, converted with its units
        COLUMNS = 2,  // offered for list columns, the column chooser and the recipe search
        CUSTOM = 4,   // offered for the Design tab's custom block
    };

    // Every field after the seven system fields, in stored order: the layout of every recipe
    // record, its SQL columns and the element order of its XML.
    static const std::vector<int>& StoredOrder();
    // The fields with `role` (every field for STORED), each once, in stored order and ending
    // with 0; made at the first call and kept while the program runs.
    static const int* WithRole(Role role);

private:
    struct Row
    {
        int id;
        unsigned roles;  // Role flags
    };
    static const Row s_rows[];
    static std::vector<int> Derive(unsigned roles);
};
