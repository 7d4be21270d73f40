// The world of the brewing tools' tests: the installed resource store, an option store in a fresh
// data folder (US units by default) that the formulas read their settings from as the program's
// do, and a database with every tool declared. Tool records are made with their defaults and freed
// with the world.
#pragma once

#include "Formulas/QuillVane4.h"
#include "QDb.h"
#include "QVTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

class QData;
class QOpts;

class ToolsTest : public testing::Test
{
protected:
    ToolsTest();
    ~ToolsTest() override;

    // A new record of tool `toolId` with every default; the world frees it.
    QData Tool(int toolId);
    // The field as the tool shows it: display unit and decimals, no unit label.
    static wxString Shown(QData& record, int fieldId);
    QOpts& Opts() { return *m_opts; }

    QDb db;

private:
    QVTempDir m_data;
    QOpts* m_opts = nullptr;
    QVFormulaOptionReader::Func m_formulaReader = nullptr;  // the formulas' reader before
    std::vector<int> m_records;
};

// The tool ids of this module's tools, in their order of declaration.
extern const std::vector<int> TOOL_IDS;
