#pragma once
// Tool buttons as assistive technologies see them: their action is a click, so that a screen reader
// "toggling" the record, marker, grid or zoom button does what a click does (Qt's own interface
// toggles the check mark alone, and the window's handlers, which follow clicks, never hear of it).

// Installs the interface for every QToolButton of the program; once, before the windows are made.
void InstallAccessibleToolButtons();
