#pragma once
// The sensor list as the device library fills and reads it, held apart from any window so that the
// library can be called from the device thread; the dialog copies it to and from its list view.
#include "app/VelkoraUSB.h"

#include <string>
#include <vector>

struct TSensorRow {
    std::u16string Name, Services, State, Index, Channel, Address;
    bool Checked = false;
};

struct TSensorRows {
    std::vector<TSensorRow> Rows;
    int32_t Selected = -1;  // -1: no row selected

    // The rows as the library's callback table sees them; valid while this object lives.
    VelkoraSensorList AsList();
};

// The addresses of the ticked rows.
std::vector<std::u16string> TickedAddresses(const TSensorRows& rows);
// Ticks again the rows of these addresses that the library lists as not "Available": the sensors
// connected last, which a Connect with their boxes clear would disconnect.
void TickConnected(TSensorRows& rows, const std::vector<std::u16string>& addresses);
