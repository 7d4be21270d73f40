// The libFuzzer entry points: the target is chosen by the environment variable QV_FUZZ_TARGET
// (one of the names of QVFuzzTargets), so that one program serves every target.
#include "QVFuzzTargets.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace
{
const QVFuzzTarget* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    g_target = QVFuzzFind(getenv("QV_FUZZ_TARGET"));
    if (!toolkit.IsOk() || !g_target)
    {
        fprintf(stderr, "QVFuzz: set QV_FUZZ_TARGET to a target name:");
        for (const QVFuzzTarget* target = QVFuzzTargets(); target->name; ++target)
            fprintf(stderr, " %s", target->name);
        fprintf(stderr, "\n");
        exit(2);
    }
    QVFuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return g_target->run(data, size);
}
