#!/usr/bin/env bash
# The layering check's own test: on copies of the tree, each with one fault added, the check must
# fail and name the file and what is wrong; on the tree as it is it must pass.
#   check-layers-test.sh <source root> <scratch folder>
set -euo pipefail
source_root=$(cd "$1" && pwd)
scratch=$2
check=$source_root/tests/layering/check-layers.sh
failures=0

# make_copy <file to change> <line to append> [headers to make first]: a copy of the tree with
# one change.
make_copy() {
    copy=$scratch/tree
    rm -rf "$copy"
    mkdir -p "$copy/tests" "$copy/resources" "$copy/cmake"
    cp -r "$source_root/QVLib" "$source_root/Application" "$copy/"
    cp "$source_root/cmake/floors.txt" "$copy/cmake/"
    cp -r "$source_root/tests/QVLib" "$source_root/tests/Application" "$copy/tests/"
    cp -r "$source_root/resources/text" "$copy/resources/"
    for header in "${@:3}"; do
        mkdir -p "$(dirname "$copy/$header")"
        echo "#pragma once" > "$copy/$header"
    done
    mkdir -p "$(dirname "$copy/$1")"
    echo "$2" >> "$copy/$1"
}

# expect_failure <what is named> <file to change> <line to append> [headers to make first]
expect_failure() {
    make_copy "${@:2}"
    local output
    if output=$(bash "$check" "$copy" 2>&1); then
        echo "FAILED: the check passed with \"$3\" in $2"
        failures=$((failures + 1))
    elif ! grep -qF -- "$1" <<<"$output"; then
        echo "FAILED: the check did not name $1 for \"$3\" in $2:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $(grep -F -- "$1" <<<"$output" | head -1)"
    fi
}

# expect_pass <file to change> <line to append> [headers to make first]
expect_pass() {
    make_copy "$@"
    if ! bash "$check" "$copy"; then
        echo "FAILED: the check refused \"$2\" in $1"
        failures=$((failures + 1))
    fi
}

expect_failure 'QVLib/Data/QSchema.cpp:' QVLib/Data/QSchema.cpp '#include "VDialogTemplate.h"'
expect_failure '"QOpts.h" of QVLib/Stores, above its floor QVLib/Base' QVLib/Base/VGlobals.cpp \
    '#include "QOpts.h"'
expect_failure 'includes "Files/QVDocumentFiles.h" of Files, above its floor Shell' \
    Application/Shell/QVFrame.cpp '#include "Files/QVDocumentFiles.h"' \
    Application/Files/QVDocumentFiles.h
expect_failure 'includes "Main/QVModules.h" of Main, above its floor Cloud' \
    Application/Cloud/QVCloud.cpp '#include "Main/QVModules.h"' Application/Main/QVModules.h
expect_failure 'QuillVane4.cpp:' Application/Formulas/QuillVane4.cpp '#include "Tables/QVHops.h"' \
    Application/Tables/QVHops.h
expect_failure 'Application/Editor/QVEditor.cpp:1: includes "Tools/QVTools.h" of Tools' \
    Application/Editor/QVEditor.cpp '#include "Tools/QVTools.h"' Application/Tools/QVTools.h
expect_failure 'without its folder' Application/Formulas/QuillVane4.cpp '#include "QuillVane4.h"'
expect_failure 'tests/QVLib/Data/QSchemaTest.cpp' tests/QVLib/Data/QSchemaTest.cpp \
    '#include "VPanel.h"'
expect_failure 'option O_PRINT_SCALE typed as 9459' QVLib/UI/VPanelPreview.cpp \
    'static const int scale = 9459;'
expect_failure 'default of O_GRAIN_VOLUME typed as 0.652' Application/Formulas/QuillVane4.cpp \
    'static const double grainVolume = 0.652;'
expect_failure 'default of O_CLOUD_SERVER typed as https://cloud.quillvane.example' \
    QVLib/Base/VCurl.cpp 'static const char* server = "https://cloud.quillvane.example";'
# Every resource id, in the application and in the base library; numbers of another kind pass.
expect_failure 'id F_F_NAME typed as 10481' Application/Shell/QVDocumentTree.cpp \
    'const int folderName = 10481;'
expect_failure 'id F_RPT_SORT typed as 3569' QVLib/Stores/QReports.cpp \
    'static const int sortField = 3569;'
expect_failure 'id RT_AGE_DATA typed as 9361' Application/Editor/QVFermLog.cpp \
    'static const int readings[] = {RT_AGE, 9361};'
expect_failure 'companion file of QuillVane4 (Formulas/) outside its folder' \
    Application/Tables/QuillVane4Hops.cpp '// a companion file in the wrong folder'
expect_failure 'companion file of QVDocument (Shell/) outside its folder' \
    Application/Tools/QVDocumentTools.cpp '// no folder may hold companions of Shell/' \
    Application/Shell/QVDocument.h
expect_failure 'companion file of QVDocument (Shell/) outside its folder' \
    Application/Files/QVDocumentFiles.cpp '#include "Shell/QVDocument.h"' \
    Application/Shell/QVDocument.h
# The floors come from their one table: a row standing on a floor the table does not name
# fails.
expect_failure 'Extra stands on Nowhere, which no row above names' cmake/floors.txt \
    'Extra              QVAppExtra        -         Nowhere'
# The model builds no window: no toolkit window type, no window class or header of the
# user-interface floor in Recipe/ or Formulas/.
expect_failure 'Application/Recipe/QVRecipe.cpp:' Application/Recipe/QVRecipe.cpp \
    '#include "VPanel.h"'
expect_failure 'window code in the model: VSizerFactory' Application/Recipe/QVRecipeWater.cpp \
    'static VSizerFactory* factory = nullptr;'
expect_failure 'window code in the model: wxBoxSizer' Application/Formulas/QuillVane4.cpp \
    'static wxBoxSizer* sizer = nullptr;'
expect_failure 'window code in the model: includes wx/listctrl.h' \
    Application/Recipe/QVRecipeMashPH.cpp '#include <wx/listctrl.h>'
# The formulas take numbers only: no record, database or option store in Formulas/.
expect_failure 'record or option store in the formulas: QData' Application/Formulas/QuillVane4.h \
    'double CalcAAU(QData& hop);'
expect_failure 'record or option store in the formulas: QGetOpt' \
    Application/Formulas/QuillVane4Yeast.cpp 'static bool Stored() { return QGetOpt() != nullptr; }'
expect_failure 'QuillVane4Ferment.cpp:' Application/Formulas/QuillVane4Ferment.cpp \
    '#include "QOpts.h"'
expect_pass Application/Formulas/QuillVane4.cpp '// a QData or QOpts named in a comment'
# ... while a comment, or a window handle passed through, builds nothing.
expect_pass Application/Recipe/QVRecipeWater.cpp '// a wxDialog or VPanel named in a comment'
expect_pass Application/Recipe/QVRecipeWater.cpp 'static wxWindow* parentHandle = nullptr;'

# Numbers that meet a resource id by chance: in quotes, in a comment, a round score weight, a
# power of two, a factor of a formula, a window id of the base library named as one.
expect_pass Application/Shell/QVDocumentTree.cpp 'static const char* columns = "10481:25";'
expect_pass Application/Shell/QVDocumentTree.cpp 'static const int width = 25;  // as 10481 has'
expect_pass Application/Shell/QVDocumentTree.cpp '/* 10481 */ static const int weights[] = {8000, 0};'
expect_pass QVLib/Data/QStream.cpp 'static const int blockSize = 8192;'
expect_pass Application/Formulas/QuillVane4.cpp 'static double Scaled(double x) { return 7177 * x; }'
expect_pass QVLib/UI/VPanel.h 'static const int cloudBox = 3569;'

# The module list above every floor names the modules of Files/ and Cloud/.
expect_pass Application/Main/QVModules.cpp '#include "Files/QVDocumentFiles.h"' \
    Application/Files/QVDocumentFiles.h

# A class of Files/ that takes the document includes the shell.
expect_pass Application/Files/QVFileWork.cpp '#include "Shell/QVDocument.h"' \
    Application/Files/QVFileWork.h Application/Shell/QVDocument.h

if ! bash "$check" "$source_root" > /dev/null; then
    echo "FAILED: the check fails on the tree itself"
    failures=$((failures + 1))
fi
exit $((failures > 0))
