#pragma once
// The connection dialog's sensor list view, and its rows to and from the form the device library
// fills and reads.
#include "app/SensorRows.h"

class QTreeWidget;
class QWidget;

// A report view with check boxes, grid lines, whole-row selection and the six sensor columns.
QTreeWidget* CreateSensorListView(QWidget* parent);

// Rows filled by the library into the view, every box unticked.
void ShowSensorRows(QTreeWidget* view, const TSensorRows& rows);
// The view's rows with their ticks and its selected row, for the library to read.
TSensorRows SensorRowsOf(const QTreeWidget* view);
