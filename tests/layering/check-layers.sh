#!/usr/bin/env bash
# The floors of QuillVane4 and the includes they may make. A file includes only headers of its own
# floor and of the floors below it; the check fails naming every file and include that climbs,
# every application header included without its folder, every companion file of a class of
# another folder that is not an allowed exception, every resource id or distinctive option
# default typed in code where the resource rows give it a generated name, window code in the model
# and records or the option store in the formulas.
#   check-layers.sh [source root]
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# The floors and the floors each may include: itself and every floor below it, directly or
# further down, by the one table of floors, cmake/floors.txt (the base library's headers are
# included by name, the application's with their folder).
if [ ! -r cmake/floors.txt ]; then
    echo "layering: cmake/floors.txt, the table of floors, is missing"
    exit 1
fi
FLOORS=$(awk '
/^#/ || NF < 4 { next }
{
    floor = $1; order[++n] = floor; reach = floor
    count = split($4, below, ",")
    for (i = 1; i <= count; ++i)
        if (below[i] != "-") {
            if (!(below[i] in allowed)) {
                print "layering: cmake/floors.txt: " floor " stands on " below[i] \
                      ", which no row above names" > "/dev/stderr"
                bad = 1
            }
            reach = reach " " allowed[below[i]]
        }
    allowed[floor] = reach
}
END {
    if (bad) exit 1
    for (k = 1; k <= n; ++k) {
        # each floor once, bottom up
        split(allowed[order[k]], parts, " "); line = ""; delete seen
        for (j = 1; j <= n; ++j)
            for (i in parts)
                if (parts[i] == order[j] && !(order[j] in seen))
                    { seen[order[j]] = 1; line = line " " order[j] }
        print order[k] line
    }
}' cmake/floors.txt)

# Companion files: a class spreads over <Class><Aspect>.cpp files (no header of their own) in the
# folder of its own header. Allowed across folders, as "companion folder:class folder": none. The
# document's file and cloud work are classes of Files/ and Cloud/ that take the document; the
# shell reaches them only through hooks set at start-up by the one registration of every module
# (Application/Main/QVModules.cpp).
COMPANIONS=''
# Application/Main/, the module list and the entry point, sits above every floor and may include
# any of them.

sources=$(find QVLib Application tests/QVLib tests/Application -type f \
          \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
headers=$(find QVLib Application -mindepth 2 -type f -name '*.h' 2>/dev/null | sort)
code=$(find QVLib Application -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)

# 1. Includes, and companion files.
{
    echo "$FLOORS" | sed '/^$/d; s/^/FLOOR /'
    echo "COMPANIONS $COMPANIONS"
    for h in $headers; do echo "HEADER $h"; done
    for f in $sources; do echo "SOURCE $f"; done
    # shellcheck disable=SC2086
    grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $sources /dev/null |
        sed 's/^/INCLUDE /' || true
} | awk '
function floorOf(path, parts, n) {
    sub(/^tests\//, "", path)
    n = split(path, parts, "/")
    if (n < 3) return ""
    return parts[1] == "QVLib" ? "QVLib/" parts[2] : parts[2]
}
function allowed(from, to, list, n, i) {
    if (!(from in below)) return 1
    n = split(below[from], list, " ")
    for (i = 1; i <= n; ++i)
        if (list[i] == to || (list[i] == "QVLib" && to ~ /^QVLib\//)) return 1
    return 0
}
function fail(text) { print "layering: " text; ++failures }
$1 == "FLOOR" { f = $2; $1 = ""; $2 = ""; below[f] = $0; next }
$1 == "COMPANIONS" { for (i = 2; i <= NF; ++i) companion[$i] = 1; next }
$1 == "HEADER" {
    n = split($2, p, "/"); name = p[n]
    if ($2 ~ /^QVLib\//) libHeader[name] = $2
    else { appHeader[substr($2, 13)] = $2; bareApp[name] = $2; appClass[substr(name, 1, length(name) - 2)] = $2 }
    next
}
$1 == "SOURCE" { source[$2] = 1; next }
$1 == "INCLUDE" {
    line = substr($0, 9)
    split(line, at, ":"); file = at[1]; lineNo = at[2]
    inc = line; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    if (inc ~ /\//) header = appHeader[inc]
    else if (inc in libHeader) header = libHeader[inc]
    else if (inc in bareApp) { fail(file ":" lineNo ": includes \"" inc "\" without its folder"); next }
    else next  # not a header of the floors: toolkit, generated or test helper
    if (header == "") next
    from = floorOf(file); to = floorOf(header)
    if (from != "" && !allowed(from, to))
        fail(file ":" lineNo ": includes \"" inc "\" of " to ", above its floor " from)
    next
}
END {
    for (file in source) {
        if (file !~ /^Application\/[^\/]+\/.*\.cpp$/) continue
        h = file; sub(/\.cpp$/, ".h", h)
        if (bareApp[substr(h, match(h, /[^\/]+$/))] == h) continue
        n = split(file, p, "/"); base = p[n]; sub(/\.cpp$/, "", base)
        class = ""
        for (c in appClass)
            if (index(base, c) == 1 && substr(base, length(c) + 1, 1) ~ /[A-Z]/ && length(c) > length(class))
                class = c
        if (class == "") continue
        here = floorOf(file); there = floorOf(appClass[class])
        if (here != there && !((here ":" there) in companion))
            fail(file ": companion file of " class " (" there "/) outside its folder")
    }
    exit failures > 0
}' || failed=1

# 2. Option ids and defaults have one home, the rows of resources/text/*.res: code uses the
# generated names O_... and O_..._DEFAULT. Comments and the entity table of code points are no code.
{
    grep -h '^O_' resources/text/*.res | sed 's/^/OPTION|/'
    # shellcheck disable=SC2086
    grep -Hn '' $code /dev/null | sed 's/^/CODE|/'
} | awk -F'|' '
# The text before a line comment; "//" after a ":" belongs to an address.
function code(text, from, i) {
    from = 1
    while ((i = index(substr(text, from), "//")) > 0) {
        i += from - 1
        if (i == 1 || substr(text, i - 1, 1) != ":") return substr(text, 1, i - 1)
        from = i + 2
    }
    return text
}
# The significant digits of a decimal number: neither leading zeros nor trailing ones count.
function significant(d) {
    gsub(/[^0-9]/, "", d); sub(/^0+/, "", d); sub(/0+$/, "", d)
    return length(d)
}
$1 == "OPTION" {
    name = $2; gsub(/ /, "", name); id = $3; gsub(/ /, "", id)
    optionOf[id] = name
    for (i = 4; i <= NF; ++i)
        if ($i ~ /^ *DefaultVal=/) {
            d = $i; sub(/^ *DefaultVal=/, "", d); sub(/ *$/, "", d)
            # Only a default that cannot be mistaken for another quantity: a text, or a decimal
            # number of three significant digits or more. 0.5, 1.5, 0.25 or 0.75 stand for
            # roundings, halves, graph ticks and bottle sizes as often as for a setting.
            if (d ~ /[A-Za-z]/ || (d ~ /\./ && significant(d) >= 3)) defaultOf[d] = name
        }
    next
}
{
    line = substr($0, 6)
    split(line, at, ":"); where = at[1] ":" at[2]
    text = code(substr(line, length(where) + 2))
    if (text ~ /\{[0-9]+, L"&/) next  # named entities by their code points
    rest = text
    while (match(rest, /[0-9][0-9.]*/)) {
        before = RSTART > 1 ? substr(rest, RSTART - 1, 1) : ""
        number = substr(rest, RSTART, RLENGTH)
        if (before !~ /[A-Za-z_]/ && (number in optionOf))
            { print "layering: " where ": option " optionOf[number] " typed as " number; ++failures }
        rest = substr(rest, RSTART + RLENGTH)
    }
    for (d in defaultOf) {
        pos = index(text, d)
        if (pos && substr(text, pos - 1, 1) !~ /[0-9A-Za-z_.]/ &&
            substr(text, pos + length(d), 1) !~ /[0-9A-Za-z_]/)
            { print "layering: " where ": default of " defaultOf[d] " typed as " d; ++failures }
    }
}
END { exit failures > 0 }' || failed=1

# 3. The model builds no window: Recipe/ and Formulas/ name no window, sizer, panel, dialog,
# list-control or other control type of the toolkit, and include no header of the user-interface
# floor but the form descriptions of VDialogTemplate.h (which build nothing) - so none of its
# window classes either. A window handle passed through (wxWindow*) builds nothing and may stay.
model=$(find Application/Recipe Application/Formulas -type f \( -name '*.cpp' -o -name '*.h' \) \
        2>/dev/null | sort)
uiHeaders=$(find QVLib/UI -maxdepth 1 -name '*.h' -printf '%f\n' 2>/dev/null | sort)
{
    for h in $uiHeaders; do echo "UI|$h"; done
    # the window classes of that floor: every class it defines outside the form descriptions
    find QVLib/UI -maxdepth 1 -name '*.h' ! -name VDialogTemplate.h -print0 2>/dev/null |
        xargs -0 -r sed -n 's/^class \(V[A-Za-z0-9_]*\)\b[^;]*$/CLASS|\1/p'
    # shellcheck disable=SC2086
    [ -z "$model" ] || grep -Hn '' $model /dev/null | sed 's/^/CODE|/'
} | awk -F'|' '
BEGIN {
    # the toolkit windows, sizers, dialogs, list and other controls, and their headers
    windowType = "wx(Dialog|Panel|Frame|TopLevelWindow|ScrolledWindow|[A-Za-z]*Sizer|ListCtrl|" \
                 "ListView|ListBox|Notebook|Bookctrl|[A-Za-z]*Button|StaticText|StaticBox|" \
                 "StaticBitmap|TextCtrl|Choice|ComboBox|CheckBox|SpinCtrl|Slider|Control|Grid|" \
                 "DataViewCtrl|TreeCtrl)[A-Za-z]*"
    windowHeader = "^wx/(dialog|panel|frame|sizer|gbsizer|wrapsizer|listctrl|listbox|notebook|" \
                   "bookctrl|button|bmpbuttn|tglbtn|stattext|statbox|statbmp|textctrl|choice|" \
                   "combobox|checkbox|radiobut|spinctrl|slider|scrolwin|toplevel|control|" \
                   "dataview|grid|treectrl)\\.h$"
}
$1 == "UI" { if ($2 != "VDialogTemplate.h") ui[$2] = 1; next }
$1 == "CLASS" { windowClass[$2] = 1; next }
{
    line = substr($0, 6)
    split(line, at, ":"); where = at[1] ":" at[2]
    text = substr(line, length(where) + 2)
    sub(/\/\/.*$/, "", text)  # a comment builds nothing
    if (match(text, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]*[>"]/)) {
        inc = text; sub(/^[^<"]*[<"]/, "", inc); sub(/[>"].*$/, "", inc)
        if (inc in ui || inc ~ windowHeader)
            { print "layering: " where ": window code in the model: includes " inc; ++failures }
        next
    }
    rest = text
    while (match(rest, windowType)) {
        before = RSTART > 1 ? substr(rest, RSTART - 1, 1) : ""
        name = substr(rest, RSTART, RLENGTH)
        if (before !~ /[A-Za-z0-9_]/)
            { print "layering: " where ": window code in the model: " name; ++failures }
        rest = substr(rest, RSTART + RLENGTH)
    }
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
        name = substr(rest, RSTART, RLENGTH)
        if (name in windowClass)
            { print "layering: " where ": window code in the model: " name; ++failures }
        rest = substr(rest, RSTART + RLENGTH)
    }
}
END { exit failures > 0 }' || failed=1

# 4. The formulas take numbers only: Formulas/ names no record, database or option store (QData,
# QDb, QOpts, QGetOpt) and includes none of their headers. The floors above read the records and
# the brewer's settings and hand the formulas numbers; a comment naming them builds nothing.
formulas=$(find Application/Formulas -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
# shellcheck disable=SC2086
{ [ -z "$formulas" ] || grep -Hn '' $formulas /dev/null; } | awk '
{
    split($0, at, ":"); where = at[1] ":" at[2]
    text = substr($0, length(where) + 2)
    sub(/\/\/.*$/, "", text)
    rest = text
    while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
        name = substr(rest, RSTART, RLENGTH)
        if (name ~ /^(QData|QDb|QOpts|QGetOpt)$/)
            { print "layering: " where ": record or option store in the formulas: " name; ++failures }
        rest = substr(rest, RSTART + RLENGTH)
    }
}
END { exit failures > 0 }' || failed=1

# 5. Every other resource id has one home too: a number in code that equals the id of a resource
# row is written by its generated name. Left out, as numbers of another kind that meet an id by
# chance: text in quotes, comments, the entity table of code points, multiples of 500 (score
# weights, brewing phases, limits), powers of two (flags, buffer sizes), the factors of a formula
# (a number beside "*" or "/"), and the window and list ids of the base library named below, as
# "file:number". Option ids are the rule above's.
NOT_IDS='QVLib/UI/VPanel.h:3569 QVLib/UI/VListColumns.h:7405'
{
    grep -h '^[A-Z][A-Z0-9_]* *| *-\{0,1\}[0-9][0-9]* *|' resources/text/*.res | sed 's/^/ID|/'
    echo "NOT_IDS|$NOT_IDS"
    # shellcheck disable=SC2086
    grep -Hn '' $code /dev/null | sed 's/^/CODE|/'
} | awk -F'|' '
$1 == "ID" {
    name = $2; gsub(/ /, "", name); id = $3; gsub(/ /, "", id)
    if (name !~ /^O_/ && id % 500 != 0 && !powerOfTwo(id)) nameOf[id] = name
    next
}
$1 == "NOT_IDS" { n = split($2, list, " "); for (i = 1; i <= n; ++i) exempt[list[i]] = 1; next }
function powerOfTwo(n) { n += 0; while (n > 1 && n % 2 == 0) n /= 2; return n == 1 }
# The code of a line: no comments (a block comment may span lines), no quoted text.
function code(text, out, i, c) {
    out = ""
    while (text != "") {
        if (inComment) {
            i = index(text, "*/")
            if (!i) return out
            text = substr(text, i + 2); inComment = 0; continue
        }
        if (match(text, /\/\*|\/\/|"|\047/) == 0) return out text
        out = out substr(text, 1, RSTART - 1); c = substr(text, RSTART, RLENGTH)
        text = substr(text, RSTART + RLENGTH)
        if (c == "//") return out
        if (c == "/*") { inComment = 1; continue }
        # Quoted text or a character: skip to the closing quote, escapes included.
        while (text != "" && substr(text, 1, 1) != c)
            text = substr(text, substr(text, 1, 1) == "\\" ? 3 : 2)
        text = substr(text, 2); out = out c c
    }
    return out
}
{
    line = substr($0, 6)
    split(line, at, ":"); file = at[1]; where = file ":" at[2]
    if (file != lastFile) { inComment = 0; lastFile = file }
    text = code(substr(line, length(where) + 2))
    if (text ~ /\{[0-9]+, L""/) next  # named entities by their code points
    rest = text
    while (match(rest, /[0-9][0-9A-Za-z_.]*/)) {
        before = RSTART > 1 ? substr(rest, 1, RSTART - 1) : ""
        number = substr(rest, RSTART, RLENGTH)
        after = substr(rest, RSTART + RLENGTH)
        rest = after
        if (before ~ /[A-Za-z_0-9.]$/ || !(number in nameOf) || ((file ":" number) in exempt))
            continue
        if (before ~ /[*\/] *-?$/ || after ~ /^ *[*\/]/) continue  # a factor of a formula
        print "layering: " where ": id " nameOf[number] " typed as " number; ++failures
    }
}
END { exit failures > 0 }' || failed=1

if [ "${failed:-0}" = 1 ]; then
    echo "layering: the floors above are broken"
    exit 1
fi
echo "layering: every include stays on its floor or below; resource ids and option defaults have"
echo "layering: one home; the model builds no window; the formulas take numbers only"
