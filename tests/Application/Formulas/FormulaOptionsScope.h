// Option values for the formulas in tests: installed while the scope lives, through the formulas'
// option reader hook.
#pragma once

#include "Formulas/QuillVane4.h"

#include <map>

// Installs option values for the formulas while it lives; options it does not set read as before.
class FormulaOptionsScope
{
public:
    FormulaOptionsScope()
    {
        s_previous = FormulaOptionReader().Get();
        FormulaOptionReader().Set(Read);
    }
    ~FormulaOptionsScope()
    {
        FormulaOptionReader().Set(s_previous);
        s_values.clear();
    }
    void Set(QVFormulaOpt option, double value) { s_values[static_cast<int>(option)] = value; }

private:
    static double Read(int id)
    {
        auto it = s_values.find(id);
        if (it != s_values.end())
            return it->second;
        return s_previous ? s_previous(id) : FormulaOptionDefault(id);
    }
    inline static std::map<int, double> s_values;
    inline static QVFormulaOptionReader::Func s_previous = nullptr;  // null: the shipped defaults
};
