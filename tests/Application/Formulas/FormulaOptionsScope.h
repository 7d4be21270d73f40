// Option values for the formulas in tests: installed while the scope lives, through the formulas'
// replaceable option reader.
#pragma once

#include "Formulas/QuillVane4.h"

#include <map>

// Installs option values for the formulas while it lives; options it does not set read as before.
class FormulaOptionsScope
{
public:
    FormulaOptionsScope() { s_previous = SetFormulaOptionReader(Read); }
    ~FormulaOptionsScope()
    {
        SetFormulaOptionReader(s_previous);
        s_values.clear();
    }
    void Set(QVFormulaOpt option, double value) { s_values[static_cast<int>(option)] = value; }

private:
    static double Read(int id)
    {
        auto it = s_values.find(id);
        return it != s_values.end() ? it->second : s_previous(id);
    }
    inline static std::map<int, double> s_values;
    inline static QVFormulaOptionReader s_previous = nullptr;
};
