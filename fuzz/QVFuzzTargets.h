// The program's own fuzz targets: each takes one input of any bytes and feeds it to one reader of
// outside data: the library's (the XML tokenizer, table files, other programs' XML, JSON, CSV,
// typed quantities, the settings file; QVFuzzTargets.cpp) and the application's (whole BeerXML
// files, native recipe files, ZIP restore, the fermentation-log imports, cloud replies, add-on
// packs and notices; QVFuzzAppTargets.cpp). Memory faults are the sanitizers' to find; a target
// aborts on its own when a property of the reader fails (a text read, written and read again must
// come back the same). libFuzzer runs them (QVFuzzMain.cpp), and the tests replay their corpora.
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

// Shared by the targets' files.
const QVFuzzTarget* QVFuzzAppTargets();  // the application's, ending with a null name
// A failed property is a finding: the message goes to the error output and the program aborts.
void QVFuzzCheck(bool holds, const char* what);
// The input as the file `name` of the fuzz folder (a temporary folder, also the data folder);
// the file's path.
class wxString;
wxString QVFuzzWriteInput(const uint8_t* data, size_t size, const wxString& name);
const wxString& QVFuzzFolder();
