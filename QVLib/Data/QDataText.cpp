// The values of text fields. A stored text lives outside the record block as a UTF-8 block
// (QText.h) whose pointer fills the field's slot; it is turned into a wide text only when read.
// Also the two ways a loader fills a new record without a detour: no defaults it would throw
// away, and plain ASCII texts taken as they come.
#include "QData.h"

#include "QChangeCount.h"
#include "QComputedCache.h"
#include "QField.h"
#include "QSchema.h"
#include "QText.h"
#include "VGlobals.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

// ---- Slots ------------------------------------------------------------------------------------

bool QData::IsStoredText(const QField* f)
{
    return (f->GetType() == QFIELD_FIXED_TEXT || f->GetType() == QFIELD_TEXT) && !f->IsVirtual();
}

bool QData::IsLoadedWhole(const QField* f)
{
    int kind = f->GetType();
    return (kind == QFIELD_INT || kind == QFIELD_DOUBLE || kind == QFIELD_DATE ||
            kind == QFIELD_FIXED_TEXT || kind == QFIELD_TEXT) &&
           !f->IsVirtual();
}

bool QData::IsPlainText(const QField* f)
{
    // What GetString reads straight from the slot: aliases share their target's slot.
    return (f->GetType() == QFIELD_FIXED_TEXT || f->GetType() == QFIELD_TEXT) && !f->IsFunc() &&
           !f->IsSubField();
}

const char* QData::PeekText(const QField* f) const
{
    // A bounded text declared shorter than 2 characters has no room for its pointer; it can hold
    // no character anyway, so it reads as empty and stores nothing.
    char* text = nullptr;
    if (SlotFits(f, int(sizeof text)))
        memcpy(&text, m_block + f->GetOffset(), sizeof text);
    return text;
}

void QData::PokeText(const QField* f, char* text)
{
    // The slot's former block is freed: every text slot owns its block.
    if (!SlotFits(f, int(sizeof text)))
    {
        QTextFree(text);
        return;
    }
    // The same text again keeps the stored block and counts no write, as an unchanged number.
    char* stored = const_cast<char*>(PeekText(f));
    if (QTextCompare(stored, text) == 0)
    {
        if (text != stored)
            QTextFree(text);
        return;
    }
    QTextFree(stored);
    memcpy(m_block + f->GetOffset(), &text, sizeof text);
    QChangeCount::NoteWrite(GetType());
}

void QData::ClearTextSlot(const QField* f)
{
    char* none = nullptr;
    if (!SlotFits(f, int(sizeof none)))
        return;
    memcpy(m_block + f->GetOffset(), &none, sizeof none);
    QChangeCount::NoteWrite(GetType());
}

int QData::TextLimit(const QField* f)
{
    return f->GetType() == QFIELD_FIXED_TEXT ? std::max(f->GetMaxStringSize(), 0) : -1;
}

void QData::StoreText(const QField* f, const wchar_t* text, size_t length)
{
    PokeText(f, QTextFromWide(text, length, TextLimit(f)));
}

void QData::FreeStrings()
{
    QV_ASSERT(IsValid(), wxT("QData"));
    if (!IsValid())
        return;
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        if (IsStoredText(f))
            PokeText(f, nullptr);
    }
}

// ---- Reading and writing ----------------------------------------------------------------------

// The text of computed text field `f` of `record`, kept between reads when its type keeps that
// field's texts (QComputedCache::KeepTextOf).
static void QDataComputedText(QData& record, const QField* f, wxString& text)
{
    const int field = f->GetFieldId();
    // A text function writes into what the caller passed: a kept text stands for an empty start.
    if (!text.empty() || !QComputedCache::KeepsTextOf(record.GetType(), field))
    {
        f->m_textFunc(record, text);
        return;
    }
    if (QComputedCache::FindText(record.GetDb(), record.GetId(), field, text))
        return;
    const QComputedCache::Mark before = QComputedCache::Before();
    f->m_textFunc(record, text);
    QComputedCache::KeepText(record.GetDb(), record.GetId(), field, text, before);
}

void QData::GetString(int field, wxString& text)
{
    const QField* f = DeclaredField(field);
    if (!f || (f->GetType() != QFIELD_FIXED_TEXT && f->GetType() != QFIELD_TEXT))
        return;
    if (f->IsVirtualEdit())
        f->m_virtualEditFunc(*this, text, /*store=*/false);
    else if (f->IsSubField())
        SubRecord(f).GetString(f->m_subFieldTarget, text);
    else if (f->IsConv() && f->m_convertFunc)
    {
        f->m_convertFunc(*this, text, /*toText=*/true);
        wxString label;
        if (f->GetFormat() & QFMT_CONV_UNITS)
            GetFieldUnitLabel(field, label);
        if (!label.empty())
            text << wxT(' ') << label;
    }
    else if (!f->IsFunc())
        QTextToWide(PeekText(f), text);
    else
    {
        QV_ASSERT(f->m_textFunc != nullptr, wxT("QData"));
        if (f->m_textFunc)
            QDataComputedText(*this, f, text);
    }
}

wxString QData::GetString(int field)
{
    wxString text;
    GetString(field, text);
    return text;
}

void QData::SetString(int field, const wchar_t* text)
{
    const QField* f = DeclaredField(field);
    if (!f || (f->GetType() != QFIELD_FIXED_TEXT && f->GetType() != QFIELD_TEXT))
        return;
    if (!text)
        text = wxT("");
    if (IsStoredText(f))
    {
        StoreText(f, text, wcslen(text));
        return;
    }
    wxString value(text);
    if (f->IsConv() && f->m_convertFunc)
        f->m_convertFunc(*this, value, /*toText=*/false);
    else if (f->IsVirtualEdit())
        f->m_virtualEditFunc(*this, value, /*store=*/true);
    else if (f->IsSubField())
        SubRecord(f).SetString(f->m_subFieldTarget, value);
}

// ---- Filling from storage ---------------------------------------------------------------------

std::vector<const QField*> QData::DefaultsLeft(const QSchema& type, const std::vector<bool>& filled)
{
    std::vector<const QField*> fields;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type.GetNFields(); ++i)
    {
        const QField* f = type.GetFieldNum(i);
        bool marked = size_t(i) < filled.size() && filled[size_t(i)];
        if (!f->IsVirtual() && !(marked && IsLoadedWhole(f)))
            fields.push_back(f);
    }
    return fields;
}

QData::QData(QDb& db, QSchema& type, const std::vector<const QField*>& defaults)
    : m_db(&db), m_schema(&type)
{
    // Allocate clears every stored blob slot, so nothing is left for InitBlobs to do.
    Allocate();
    if (!IsValid())
        return;
    for (const QField* f : defaults)
        DefaultFieldRec(f);
    PokeInt(m_schema->GetFieldById(F_SCHEMA), m_schema->GetSchemaId());
}

bool QData::SetAsciiText(int field, const char* bytes, size_t length)
{
    const QField* f = DeclaredField(field);
    return f && IsStoredText(f) && LoadAsciiText(f, bytes, length);
}

bool QData::LoadAsciiText(const QField* f, const char* bytes, size_t length, QTextArena* arena)
{
    bool ascii = false;
    char* text = QTextFromAscii(bytes, length, TextLimit(f), ascii, arena);
    if (ascii)
        PokeText(f, text);
    return ascii;
}
