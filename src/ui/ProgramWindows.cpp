/*
 * Constructs the three windows in member order, the dialogs before the main window.
 */
#include "ui/ProgramWindows.h"

TProgramWindows::TProgramWindows(TDevice& device) : Parameters(device), Connection(device), Main(device, Parameters, Connection)
{
}
