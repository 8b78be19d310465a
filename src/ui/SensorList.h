#pragma once
// The connection dialog's sensor list and the callback table through which the device library fills
// it and reads its ticks and its selected row.
#include "app/VelkoraUSB.h"

class QTreeWidget;
class QWidget;

// A report view with check boxes, grid lines, whole-row selection and the six sensor columns.
QTreeWidget* CreateSensorListView(QWidget* parent);

// The view as the device library sees it; valid while the view lives.
VelkoraSensorList SensorListOf(QTreeWidget* view);
