/*
 * Binds the grid to its chart, which must outlive it.
 */
#include "chart/Grid.h"

TGrid::TGrid(TChart2D& owner) : FOwner(owner) {}
