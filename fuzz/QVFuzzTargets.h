// The program's own fuzz targets: each takes one input of any bytes and feeds it to one reader of
// outside data (the XML tokenizer, table files, other programs' XML, JSON, CSV, typed quantities,
// the settings file). Memory faults are the sanitizers' to find; a target aborts on its own when a
// property of the reader fails (a text read, written and read again must come back the same).
// libFuzzer runs them (QVFuzzMain.cpp), and the tests replay their corpora.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int (*QVFuzzFunc)(const uint8_t* data, size_t size);

struct QVFuzzTarget
{
    const char* name;  // also the name of its corpus folders under fuzz/
    QVFuzzFunc run;
};

// Makes what the targets share (a data folder in a temporary folder, a fixed clock); call once,
// after the toolkit's base has started.
void QVFuzzSetUp();
// The targets, ending with a null name.
const QVFuzzTarget* QVFuzzTargets();
const QVFuzzTarget* QVFuzzFind(const char* name);  // null when there is none of that name
