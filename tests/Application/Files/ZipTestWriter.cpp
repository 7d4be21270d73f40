// ZIP files made byte by byte for the restore tests (see the header).
#include "ZipTestWriter.h"

#include <cstdint>

namespace
{
// CRC-32 of ZIP (polynomial 0xEDB88320, reflected), bit by bit: slow, but the entries are small.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::string& out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Version, flags, method, time and date (12:00 on 15 December 2026), CRC and both sizes (the
// declared ones where the entry gives them).
void PutEntryFields(std::string& out, const ZipTestEntry& entry)
{
    Put16(out, 20);  // version needed: 2.0
    Put16(out, 0);   // flags
    Put16(out, 0);   // stored
    Put16(out, 12 << 11);
    Put16(out, ((2026 - 1980) << 9) | (12 << 5) | 15);
    Put32(out, Crc32(entry.bytes));
    const uint32_t size = entry.declared ? entry.declared : uint32_t(entry.bytes.size());
    Put32(out, size);
    Put32(out, size);
    Put16(out, uint32_t(entry.name.size()));
    Put16(out, 0);  // no extra field
}
}  // namespace

std::string ZipTestBytes(const std::vector<ZipTestEntry>& entries)
{
    std::string out, central;
    for (const ZipTestEntry& entry : entries)
    {
        const uint32_t offset = uint32_t(out.size());
        Put32(out, 0x04034b50);
        PutEntryFields(out, entry);
        out += entry.name;
        out += entry.bytes;
        Put32(central, 0x02014b50);
        Put16(central, (3 << 8) | 20);  // made by Unix, version 2.0
        PutEntryFields(central, entry);
        Put16(central, 0);  // no comment
        Put16(central, 0);  // disk 0
        Put16(central, 0);  // internal attributes
        const uint32_t mode = entry.mode ? entry.mode : entry.link ? 0120777u : 0100644u;
        Put32(central, mode << 16);
        Put32(central, offset);
        central += entry.name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(entries.size()));
    Put16(out, uint32_t(entries.size()));
    Put32(out, uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}
