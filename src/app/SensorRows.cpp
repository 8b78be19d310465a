/*
 * Adapts TSensorRows to the library's C callback table: each callback casts the opaque handle back
 * to the rows object, and one static Ops table serves every list that AsList hands out.
 * TickedAddresses and TickConnected read and restore ticks by row address.
 */
#include "app/SensorRows.h"

#include <algorithm>

namespace {

TSensorRows& Rows(void* list)
{
    return *static_cast<TSensorRows*>(list);
}

std::u16string Text(const char16_t* s)
{
    // A null text from the library becomes an empty string.
    return s ? std::u16string(s) : std::u16string();
}

void Clear(void* list)
{
    Rows(list).Rows.clear();
    // The selection is reset with the rows, or it would index a row that no longer exists.
    Rows(list).Selected = -1;
}

void AddRow(void* list, const char16_t* name, const char16_t* services, const char16_t* state,
            const char16_t* index, const char16_t* channel, const char16_t* address)
{
    Rows(list).Rows.push_back({Text(name), Text(services), Text(state), Text(index), Text(channel), Text(address), false});
}

int32_t RowCount(void* list)
{
    return static_cast<int32_t>(Rows(list).Rows.size());
}

int32_t RowChecked(void* list, int32_t row)
{
    const auto& rows = Rows(list).Rows;
    // A row out of range reads as unticked rather than failing.
    return row >= 0 && static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)].Checked ? 1 : 0;
}

int32_t SelectedRow(void* list)
{
    return Rows(list).Selected;
}

const VelkoraSensorListOps Ops{Clear, AddRow, RowCount, RowChecked, SelectedRow};

} // namespace

VelkoraSensorList TSensorRows::AsList()
{
    return VelkoraSensorList{this, &Ops};
}

std::vector<std::u16string> TickedAddresses(const TSensorRows& rows)
{
    std::vector<std::u16string> addresses;
    for (const TSensorRow& row : rows.Rows)
        if (row.Checked)
            addresses.push_back(row.Address);
    return addresses;
}

void TickConnected(TSensorRows& rows, const std::vector<std::u16string>& addresses)
{
    for (TSensorRow& row : rows.Rows)
        if (row.State != u"Available" && std::find(addresses.begin(), addresses.end(), row.Address) != addresses.end())
            row.Checked = true;
}
